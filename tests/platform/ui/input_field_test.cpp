/*
 * Checks text entry into an input field: gaining and losing focus through presses, typing, the
 * length limit and the placeholder. Presses and typed text go through the event system, as they
 * would from a player, while SetText() changes the field directly. The fixture records what both
 * listeners report.
 */
#include "platform/ui/input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/ui_harness.h"

namespace platform {
namespace {

class InputFieldTest : public testsupport::UiTest {
 protected:
  InputFieldTest() {
    GameObject& object = Place(canvas(), "Message", {.sizeDelta = {800, 100}});
    // A press needs a graphic to hit, so both the field and Elsewhere have an image.
    object.AddComponent<Image>();
    field_ = &object.AddComponent<InputField>();
    field_->textComponent = &Place(object, "Text").AddComponent<Text>();
    field_->placeholder = &Place(object, "Placeholder").AddComponent<Text>();
    field_->onValueChanged.Add(this, [this](const std::string& t) { changes_.push_back(t); });
    field_->onEndEdit.Add(this, [this](const std::string& t) { ended_.push_back(t); });
    Place(canvas(), "Elsewhere", {.anchoredPosition = {0, -500}}).AddComponent<Image>();
    // Comes after the labels are assigned, so they start in step with the empty text. It adds
    // nothing to changes_; the typing test expects only its own two entries.
    field_->SetText("");
  }

  InputField* field_ = nullptr;
  std::vector<std::string> changes_;
  std::vector<std::string> ended_;
};

TEST_F(InputFieldTest, TypingNeedsFocusFromAPress) {
  events().TypeText("lost");
  EXPECT_EQ(field_->text(), "");
  Press("Canvas/Message");
  EXPECT_TRUE(field_->isFocused());
  events().TypeText("Hi there");
  events().Backspace();
  EXPECT_EQ(field_->text(), "Hi ther");
  EXPECT_EQ(Object("Canvas/Message").Find("Text")->GetComponent<Text>()->text, "Hi ther");
  // One TypeText call is one change, however many letters it brings.
  EXPECT_EQ(changes_, (std::vector<std::string>{"Hi there", "Hi ther"}));
}

TEST_F(InputFieldTest, APressElsewhereOrSubmitEndsTheEdit) {
  Press("Canvas/Message");
  events().TypeText("abc");
  Press("Canvas/Elsewhere");
  EXPECT_FALSE(field_->isFocused());
  Press("Canvas/Message");
  // The newline submits and is not kept in the text. A new focus continues after the old text, so
  // the second edit ends with "abcd".
  events().TypeText("d\n");
  EXPECT_EQ(ended_, (std::vector<std::string>{"abc", "abcd"}));
  events().TypeText("ignored");
  EXPECT_EQ(field_->text(), "abcd");
}

TEST_F(InputFieldTest, TheLimitCountsCodePoints) {
  field_->characterLimit = 4;
  Press("Canvas/Message");
  // The é takes two bytes, so the four characters kept are five bytes long. Backspace must remove
  // both bytes together, or broken UTF-8 would stay behind.
  events().TypeText("h\xC3\xA9llo");  // "héllo"
  EXPECT_EQ(field_->text(), "h\xC3\xA9ll");
  events().Backspace();
  events().Backspace();
  EXPECT_EQ(field_->text(), "h\xC3\xA9");
  events().Backspace();
  EXPECT_EQ(field_->text(), "h");
  // The limit holds for text set by code as well as for typed text.
  field_->SetText("toolong");
  EXPECT_EQ(field_->text(), "tool");
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileEmpty) {
  GameObject& placeholder = *Object("Canvas/Message").Find("Placeholder");
  EXPECT_TRUE(placeholder.activeSelf());
  field_->SetText("x");
  EXPECT_FALSE(placeholder.activeSelf());
  field_->SetText("");
  EXPECT_TRUE(placeholder.activeSelf());
}

}  // namespace
}  // namespace platform
