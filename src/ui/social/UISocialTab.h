#pragma once

class GameObject;

/// Fills tab 0 of the "More" menu: the pages about the game (about, questions, release notes) and the links to
/// support and to the players' chat server.
void BuildSocialTab(GameObject& panel);
