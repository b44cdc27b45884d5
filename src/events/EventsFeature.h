#pragma once

/// Registers the screens of the events: the daily reward popup.
void RegisterEventTemplates();
