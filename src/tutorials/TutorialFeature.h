#pragma once

/// Registers the definitions' templates: every tutorial overlay, the finger and the tutorials' popups.
void RegisterTutorialTemplates();
