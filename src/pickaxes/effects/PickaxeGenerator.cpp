/*
 * Builds a voxel mesh with its palette from a picture, then a flat quad carrying the halo. Both
 * take the same scale, so a halo pixel is as large as a model pixel.
 */
#include "pickaxes/effects/PickaxeGenerator.h"

#include <memory>

#include "engine/art/Outline.h"
#include "engine/gfx/RendererComponent.h"
#include "engine/gfx/VoxelUtil.h"

void PickaxeGenerator::Setup(const Bitmap& picture) {
  if (!combinedMeshRenderer || picture.Height() <= 0) return;
  combinedMeshRenderer->SetEnabled(true);
  // 16 rows give 2 units a pixel, 64 rows give 0.5.
  const float scale = ModelHeight / static_cast<float>(picture.Height());
  auto mesh = std::make_shared<Mesh>(Voxelizer::VoxelUtil::VoxelizeTexture2D(picture, false, scale));
  // Reads the mesh, so it has to come before the move below.
  TexturePtr palette = Voxelizer::VoxelUtil::GenerateTextureMap(*mesh, picture);
  combinedMeshRenderer->SetMesh(std::move(mesh));
  combinedMeshRenderer->OwnMaterial().SetTexture("mainTexture", std::move(palette));
  if (!haloRenderer) return;
  Bitmap halo = Halo(picture, HaloWidth);
  auto quad = std::make_shared<Mesh>(
      Mesh::Quad(Vec2(static_cast<float>(halo.Width()) * scale, static_cast<float>(halo.Height()) * scale)));
  haloRenderer->SetMesh(std::move(quad));
  haloRenderer->OwnMaterial().SetTexture("mainTexture",
                                         std::make_shared<Texture>(std::move(halo), Texture::Filter::Nearest));
}
