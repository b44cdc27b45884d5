/*
 * Passes an entry's name override, flag before term, through the archive.
 */
#include "content/ContentRef.h"

#include "engine/data/Archive.h"

void DescribeEntity(Archive& archive, FEntity& entry) {
  archive("HasNameTermOverride", entry.HasNameTermOverride);
  archive("nameTermOverride", entry.nameTermOverride);
}
