/*
 * Maps a tutorial's overlay script to and from an archive, and rejects contradictory scripts as
 * they load. The same field list serves reading and writing, so a renamed key no longer matches
 * data stored under the old one. Once the script's fields are read, its check compares them with
 * each other and with the steps its template knows.
 */
#include "tutorials/TutorialScript.h"

#include <algorithm>
#include <set>

#include "engine/data/Archive.h"
#include "tutorials/TutorialEntity.h"
#include "tutorials/TutorialFeature.h"

void TutorialMessage::Describe(Archive& archive) {
  archive("name", name);
  archive("term", term);
  archive("picture", picture);
  archive("large", large);
  archive("shown", shown);
}

void TutorialStepEnd::Describe(Archive& archive) {
  archive("when", when);
  archive("screen", screen);
}

// The pointer leads into `messages`, so changing that vector can leave it dangling; null when no
// name matches.
const TutorialMessage* TutorialScript::FindMessage(const std::string& name) const {
  const auto found = std::ranges::find(messages, name, &TutorialMessage::name);
  return found == messages.end() ? nullptr : &*found;
}

void TutorialScript::Describe(Archive& archive) {
  archive("template", templateName);
  archive("forced", forced);
  archive("topmost", topmost);
  archive("clickArea", clickArea);
  archive("messages", messages);
  archive("terms", terms);
  archive("steps", steps);
  archive("clearsMenuBar", clearsMenuBar);
  archive("completedStep", completedStep);
  archive("next", next);
  archive("nextDelay", nextDelay);
  archive("nextForced", nextForced);
  // Must stay last: the check compares fields that the calls above fill.
  if (archive.IsReading()) Check(archive);
}

void TutorialScript::Check(const Archive& archive) const {
  if (!IsSet()) {
    if (!messages.empty() || !terms.empty() || !steps.empty() || next.IsSet())
      archive.Fail("an overlay needs the template it is made from");
    return;
  }
  const std::vector<std::string_view>* known = TutorialOverlaySteps(templateName);
  // The loop below dereferences `known`, so this relies on `Fail` not returning.
  if (!known) archive.Fail("no tutorial overlay is made from the template \"" + templateName + "\"");
  for (const auto& [step, end] : steps) {
    if (std::ranges::find(*known, step) == known->end()) archive.Fail(templateName + " has no step \"" + step + "\"");
    // Fails when both sides differ: `ScreenOnTop` with an empty screen gives false against true.
    if ((end.when == StepEnd::MenusClosed) != end.screen.empty())
      archive.Fail("the end of step \"" + step + "\" names a screen exactly when it waits on one");
  }
  std::set<std::string> names;
  for (const TutorialMessage& message : messages) {
    if (message.name.empty() || !names.insert(message.name).second)
      archive.Fail("every message needs a name of its own, \"" + message.name + "\" is not");
    // Equal means both set or neither.
    if (message.term.IsSet() == message.picture.IsSet())
      archive.Fail("the message \"" + message.name + "\" shows either a term or a picture");
  }
}
