/*
 * Gathers the presentation's Johab texts into one GuideTexts, each decoded to UTF-8 up to its
 * stored length.
 */
#include "app/guide_texts.hpp"

#include "kiosk/hangul/johab_decoding.hpp"
#include "kiosk/presentation/texts.hpp"

namespace app {

namespace {

std::string Utf8(const hangul::JohabString& text) {
  return hangul::Utf8OfJohab(text.bytes.data(), text.length);
}

}  // namespace

hosts::GuideTexts ProgramGuideTexts() {
  hosts::GuideTexts texts;
  // Records keep the order of TextLines, so that records[i] is the text of TextLines[i].
  for (const presentation::TextLine& line : presentation::TextLines) {
    texts.records.push_back(Utf8(line.text));
  }
  texts.notice = Utf8(presentation::NoticeLine.text);
  texts.menuPrompt = Utf8(presentation::MenuPromptText);
  texts.pageEnd = Utf8(presentation::PageEndText);
  return texts;
}

}  // namespace app
