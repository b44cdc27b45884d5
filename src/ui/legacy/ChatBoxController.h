#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ui/UIScreenManager.h"
#include "ui/legacy/ChatBoxData.h"

class AudioSource;
class Image;
class Label;

/// The chat box: the speaker's picture and a line typed out character by character with a voice blip each, pausing
/// where the text asks. It closes itself two seconds after the last character. It stays out of the screen stack. Beside
/// a boss it is part of the fight, and hides under any menu or popup opened over it.
class UIChatBoxInstance : public UIScreen {
 public:
  static constexpr double DELAY_AFTER_PLAY = 2;

  Ref<Label> text;
  Ref<Image> icon;
  Ref<GameObject> box;

  void SetData(const ChatBoxData& data) { m_data = data; }
  /// Prepares the line and starts typing it.
  void Play();
  void PlayComplete();

  bool IsPlaying() const { return m_playing; }
  /// Out of sight under a menu opened over a boss fight.
  bool IsCovered() const;
  const std::string& PreparedText() const { return m_locText; }
  /// The part of the line typed so far; the label holds the whole line, laid out once, and shows only this part.
  std::string Typed() const;

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  Routine Typing();
  Routine CloseLater();
  void ReturnVoice();
  /// Places the speaker and the line in the box: the speaker beside the line's start, or above a line laid across the
  /// box's foot.
  void PlaceParts(bool speakerAbove);

  ChatBoxData m_data;
  bool m_playing = false;
  std::string m_locText;
  size_t m_textIndex = 0;
  std::map<size_t, float> m_Delays;
  AudioSource* m_source = nullptr;
  RoutineHandle typing, closing;
  /// How the parts were last placed, and the width, scale and line the line's room was measured for.
  std::optional<bool> placedAbove;
  std::pair<float, float> measuredFor{0, 0};
  std::string measuredText;
};

/// Plays the lines of the game's characters in the chat box.
class ChatBoxController {
 public:
  /// The chat box's screen name.
  static inline const std::string ChatBoxPrefabName = "ChatBox";
  static inline const std::string DataPath = "ScriptableObjects/ChatBoxData";

  /// Shows the chat box with the line; beside the boss while one is out. None when it could not be shown.
  static UIChatBoxInstance* PlayChat(const ChatBoxData& data);
  /// None, showing nothing, for an unknown line.
  static UIChatBoxInstance* PlayChat(std::string_view chatBoxDataId);
  static const ChatBoxData* LoadChatData(std::string_view key);
  /// Whether the chat box is on show. It stands apart from the screens' stack, so it is not among the active screens.
  static bool Speaking();

  /// The text as it is typed: every line begins with "* ", and each pause tag "{[d_SECONDS]}" is taken out and
  /// stored in `delays` under the index of the character before it. An empty text reads "CHATIFY ERROR".
  static std::string ChatifyText(const std::string& str, std::map<size_t, float>& delays);

  static void RegisterTemplates();
};
