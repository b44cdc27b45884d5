#include "chests_bosses/BossesAndMobsFeature.h"

#include "chests_bosses/bosses/BoleMoleBossScript.h"
#include "chests_bosses/mobs/MobGameObject.h"
#include "engine/scene/Resources.h"

void RegisterBossAndMobTemplates() {
  Resources::RegisterTemplate(MobGameObject::TEMPLATE, &MobGameObject::Build);
  Resources::RegisterTemplate(BoleMoleBossScript::TEMPLATE, &BoleMoleBossScript::Build);
}
