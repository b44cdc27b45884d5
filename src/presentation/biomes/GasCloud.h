#pragma once

/// Registers the looks of the gases that hang over the wall while the gas compressor can take them.
void RegisterGasClouds();
