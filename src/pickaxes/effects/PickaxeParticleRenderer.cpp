/*
 * Points a particle emitter at a drawn pickaxe's combined mesh renderer and starts it; either call
 * does nothing while no emitter is set.
 */
#include "pickaxes/effects/PickaxeParticleRenderer.h"

#include "engine/gfx/ParticleEmitter.h"
#include "engine/gfx/RendererComponent.h"
#include "pickaxes/creator/CustomPickaxeScript.h"

void PickaxeParticleRenderer::Setup(CustomPickaxeScript& pickaxe) {
  if (particleSystemToManage && pickaxe.combinedMeshRenderer)
    particleSystemToManage->SetSurface(*pickaxe.combinedMeshRenderer);
}

void PickaxeParticleRenderer::Play() {
  if (particleSystemToManage) particleSystemToManage->Play();
}
