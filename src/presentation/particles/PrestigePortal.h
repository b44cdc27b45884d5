#pragma once

class GameObject;
class PrestigeEffectScript;

// The particle parts of the prestige effect, built apart from its clip: the clip's and the particles' curves cannot
// meet in one file.

/// A violet pearl that swells and glows before the portal opens.
void BuildPrestigePearl(GameObject& root);
/// A ring of sparks drawn inward, inactive until the portal opens.
void BuildPrestigePortal(GameObject& root, PrestigeEffectScript& script);
