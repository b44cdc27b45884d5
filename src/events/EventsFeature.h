#pragma once

/// Registers the screens of the events: the daily reward popup and the quest tab.
void RegisterEventTemplates();
