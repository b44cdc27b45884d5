#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/data/Enum.h"

/// The emoji that notification texts may name by a marker such as "{[e_gift]}".
ENUM(Emoji, int32_t, pickaxe, crossedfingers, hourglass, think, shrugm, shrugf, clock, fear, fearscream, free, party,
     gift, package, hundred, okay, bicep, fourclock, clover, scroll, magicball, magem, magef, snowman, snowflake, crown,
     hearta, heartb, heartpurple, moneyface, moneybag, gem, sunglasses, potato, fire, worldmap, arrowup, trophy, bomb,
     skull, skullbones, fireworks, sparkler, alienmon, lightbulb, dice, medal, medalmilitary, medal1, medal2, medal3,
     collision, shield, monocle, zap, fastforward, endarrow)

/// Turns emoji markers into emoji. Several of them are more than one code point (a person, a joiner, a sign and a
/// variation selector), so they are whole UTF-8 texts, not characters.
namespace EmojiList {

/// Replaces every "{[e_CODE]}" by its emoji, up to 50 of them; a code that names none removes its marker, and a marker
/// left open stays as it is.
std::string Emojify(std::string_view text);
/// The emoji of a code, in any letter case or as the member's number; "a/b" first picks one of its options at random.
/// Empty for a code that names none.
std::string GetEmojiForCode(std::string_view code);
/// One of the "/"-separated options, drawn at random; the text itself when it has one.
std::string SelectEmojiOption(std::string_view options);
/// Empty for a value that is no member.
std::string GetEmoji(Emoji emoji);

}  // namespace EmojiList
