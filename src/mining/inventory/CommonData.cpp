/*
 * Ties each field to the string key it is archived under, so changing a key changes the stored
 * format.
 */
#include "mining/inventory/CommonData.h"

#include "engine/data/Archive.h"

void BlockGroupEntity::Describe(Archive& archive) { DescribeEntity(archive, *this); }

void CommonData::Describe(Archive& archive) {
  archive("specialBlocksTabGroup", specialBlocksTabGroup);
  archive("mythicalBlocksTabGroup", mythicalBlocksTabGroup);
  archive("seasonalBlocksTabGroup", seasonalBlocksTabGroup);
}
