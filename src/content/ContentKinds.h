#pragma once

/// Makes every kind of content and every configuration known to the loader and the resources store.
void RegisterContentKinds();
