#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Layout.h"
#include "engine/text/TextLayout.h"

/// Text on a canvas, laid out in its rectangle. It is laid out only when something asks: drawing, a layout pass or a
/// query of its size, and then again only after its text, style, size or scale changed.
///
/// Bound to a term, it shows the term's text with each "{[NAME]}" replaced by the value given for NAME.
/// Its preferred width is that of its text on one line (as line feeds allow); its preferred height is that of the
/// text wrapped in its current width. A wrapping label is never laid out narrower than its longest word, and a label
/// whose size is fixed is never laid out shorter than its text, so that a crowded column squeezes its other parts
/// first; one that sizes itself to its box may be squeezed, and shrinks its letters to fit.
class Label : public Graphic, public LayoutSource {
 public:
  /// What it shows, markup and all.
  const std::string& Text() const { return text; }
  void SetText(std::string text);
  /// Shows the text of `term`, filled with `parameters`.
  void SetTerm(std::string term, std::vector<std::pair<std::string, std::string>> parameters = {});
  /// Changes one parameter of the bound term and shows the result.
  void SetParameter(const std::string& name, std::string value);
  const std::string& Term() const { return term; }

  const TextStyle& Style() const { return style; }
  void SetStyle(const TextStyle& style);
  /// Gives its unmarked text `color` in place of the style's. The graphic's own colour still multiplies it, so a
  /// screen that names a tone for a label calls this rather than `SetColor`, which would dim a toned style.
  void SetTextColor(Color color);

  /// Draws only the first `letters` code points of its visible text, each where the whole text puts it, so that a
  /// text revealed a letter at a time is laid out once and no word moves to another line as it grows; none draws
  /// them all. Its size and layout are those of the whole text either way.
  void ShowOnly(std::optional<size_t> letters);
  std::optional<size_t> ShownLetters() const { return shownLetters; }

  /// The laid-out text in its rectangle at the screen's scale.
  const TextLayout& Laid();

  void Build(std::vector<LocalQuad>& quads) override;
  bool KeepsItsQuads() const override { return true; }

  /// Its text's size wrapped in `width` at a scale of one, as `MeasureText` gives it: kept while the text, the style
  /// and the width stay, for a question asked of many labels at once, such as where the words on show stand.
  Vec2 MeasuredIn(float width) const;

  float MinWidth() const override;
  float PreferredWidth() const override;
  float PreferredHeight() const override;
  float MinHeight() const override;

 private:
  /// Drops the laid-out text, which its quads are built from.
  void ForgetLayout();
  void Changed();
  /// After a new text: marks the layout only when the text measures otherwise.
  void TextChanged();
  void Refill();
  float PixelScale() const;

  std::string text;
  std::string term;
  std::vector<std::pair<std::string, std::string>> parameters;
  TextStyle style;
  std::optional<size_t> shownLetters;

  struct Cached {
    Vec2 box;
    float scale = 0;
    TextLayout layout;
  };
  std::optional<Cached> cache;
  // Both are measured at a scale: a turned or resized screen snaps the font to other pixel sizes.
  struct Measured {
    float scale = 0;
    float width = 0;  // the width that the height was measured in; unused for the one-line size
    Vec2 size{0};
  };
  mutable std::optional<Measured> preferredOneLine;
  mutable std::optional<Measured> widestWord;
  mutable std::optional<Measured> preferredHeight;
  mutable std::optional<Measured> measuredIn;
};

/// Replaces each "{[NAME]}" in `text` with the value given for NAME; others stay as they are.
std::string FillParameters(std::string text, const std::vector<std::pair<std::string, std::string>>& parameters);
