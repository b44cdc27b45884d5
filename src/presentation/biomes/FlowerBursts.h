#pragma once

class BlockData;

/// The dandelion and the orchid burst into their own flowers when they break, in place of the usual cubes.
namespace FlowerBursts {

/// How long a burst stays before it goes.
constexpr float Seconds = 5;

/// The burst's template for a flower block; none for any other block.
const char* TemplateFor(const BlockData* block);
void Register();

}  // namespace FlowerBursts
