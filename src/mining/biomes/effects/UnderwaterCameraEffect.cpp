#include "mining/biomes/effects/UnderwaterCameraEffect.h"

namespace {

constexpr const char* SHADER = "Filter/Underwater";

}  // namespace

UnderwaterCameraEffect::UnderwaterCameraEffect() : ScreenFilter(SHADER, 2) {
  // The blur runs across in the first pass and down in the second.
  Pass(0).SetVector("offsets", Vec4(0.1f, 0, 0, 0));
  Pass(1).SetVector("offsets", Vec4(0, 0.1f, 0, 0));
}

void UnderwaterCameraEffect::Update() {
  ScreenFilter::Update();
  for (int pass = 0; pass < PassCount(); ++pass) {
    Pass(pass).SetColor("_DepthColor", m_BlendColor);
    Pass(pass).SetFloat("_UnderwaterColorFade", m_UnderwaterColorFade);
  }
}
