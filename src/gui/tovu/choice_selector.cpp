#include "gui/tovu/choice_selector.h"

#include "libs/funcs/numbers.h"

namespace vexo::tovu {

int ChoiceSelector::Count() const {
  if (type_ == SELECTION_INT) return static_cast<int>(integers_.size());
  return static_cast<int>(type_ == SELECTION_FLOAT ? floats_.size() : texts_.size());
}

std::string ChoiceSelector::ValueText() const {
  if (type_ == SELECTION_INT) return IntToStr(SelectionInt());
  return type_ == SELECTION_FLOAT ? ShortestDecimal(SelectionFloat()) : Selected(texts_);
}

}  // namespace vexo::tovu
