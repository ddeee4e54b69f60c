#include "vexo/config/setting_controls.h"

#include <algorithm>
#include <cmath>

namespace vexo::app::config {
namespace {

using namespace zunt;

// How far from a list's entry a stored value may lie and still select it.
constexpr double kMatchTolerance = 1e-9;

int IndexOf(const std::vector<double>& values, double value) {
  const auto found = std::find_if(values.begin(), values.end(), [value](double entry) {
    return std::abs(entry - value) <= kMatchTolerance * std::max(1.0, std::abs(value));
  });
  return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

}  // namespace

int64_t ScaledToStored(double shown, double factor) { return FloatToInt(shown * factor); }

SettingRow StepsRow(std::string_view caption, SettingField field, double first, double last,
                    double step, std::string_view key, double placeholder) {
  return {.kind = RowKind::kSteps,
          .caption = caption,
          .field = std::move(field),
          .first = first,
          .last = last,
          .step = step,
          .key = key,
          .gate = Gate::kAll,
          .placeholder = placeholder};
}

SettingRow ListRow(std::string_view caption, SettingField field, const std::vector<double>& list,
                   std::string_view key, Gate gate, double factor, double placeholder) {
  return {.kind = RowKind::kFloatList,
          .caption = caption,
          .field = std::move(field),
          .list = &list,
          .factor = factor,
          .key = key,
          .gate = gate,
          .placeholder = placeholder};
}

SettingControls::SettingControls(ProgramParts& program, const LayoutUnits& units, FontPtr font,
                                 tovu::NotebookPage& page)
    : program_(program), units_(units), font_(std::move(font)), page_(page) {}

Control& SettingControls::Add(const SettingRow& row, Point at, Effect effect) {
  return Add(row, at, {units_.ctrlWidth, units_.ctrlHeight}, std::move(effect));
}

Control& SettingControls::Add(const SettingRow& row, Point at, Size size, Effect effect) {
  Control& control = Make(row, at, size);
  tovu::StaticText* caption = nullptr;
  if (row.kind != RowKind::kCheck && row.kind != RowKind::kRadio && !row.caption.empty()) {
    caption = &AddCaption(row.caption, at, size.W);
  }
  if (auto* widget = dynamic_cast<tovu::Widget*>(&control); widget && font_) {
    widget->SetFont(font_);
  }
  return Register(row, control, caption, std::move(effect));
}

Control& SettingControls::Attach(const SettingRow& row, Control& control, Effect effect) {
  return Register(row, control, nullptr, std::move(effect));
}

Control& SettingControls::Make(const SettingRow& row, Point at, Size size) {
  switch (row.kind) {
    case RowKind::kCheck:
      return page_.Add<tovu::CheckBox>(at, std::string(row.caption));
    case RowKind::kSteps: {
      auto& button = page_.Add<tovu::ChoiceButton>(at, size);
      button.SetStepRange(FloatToInt(row.first), FloatToInt(row.last), FloatToInt(row.step));
      button.SetSelection(FloatToInt(row.placeholder));
      return button;
    }
    case RowKind::kFloatSteps: {
      auto& button = page_.Add<tovu::ChoiceButton>(at, size);
      button.SetStepRangeFloat(row.first, row.last, row.step);
      button.SetSelectionFloat(row.placeholder);
      return button;
    }
    case RowKind::kFloatList:
    case RowKind::kIntList: {
      const bool integers = row.kind == RowKind::kIntList;
      auto& selector = page_.Add<tovu::ChoiceSelector>(
          at, size, integers ? SelectionType::SELECTION_INT : SelectionType::SELECTION_FLOAT);
      if (integers) {
        Intlist values;
        for (double value : *row.list) values.push_back(FloatToInt(value));
        selector.SetIntChoices(std::move(values));
        selector.SetIntSelection(FloatToInt(row.placeholder));
      } else {
        selector.SetFloatChoices(*row.list);
        selector.SetFloatSelection(row.placeholder);
      }
      return selector;
    }
    case RowKind::kRadio: {
      auto& radio = page_.Add<tovu::RadioBox>(at, size, AlignLeft, std::string(row.frame_label));
      radio.SetChoices(Stringlist(row.choices.begin(), row.choices.end()));
      return radio;
    }
    case RowKind::kBalance: {
      auto& balance = page_.Add<meters::BalanceButton>(at, size);
      balance.SetChoices(*row.list);
      balance.SetSelection(row.placeholder);
      return balance;
    }
  }
  Panic("a setting row of no kind");
}

Control& SettingControls::Register(const SettingRow& row, Control& control,
                                   tovu::StaticText* caption, Effect effect) {
  const Bound& bound = bound_.emplace_back(Bound{row, &control, caption});
  ShowValue(bound);
  Bind(bound, std::move(effect));
  return control;
}

tovu::StaticText& SettingControls::AddCaption(std::string_view text, Point at, int width) {
  const int text_width = font_ ? GetTextSize(*font_, text).W : 0;
  auto& caption = page_.Add<tovu::StaticText>(
      Point{at.X + (width - text_width) / 2, at.Y - units_.textHeight}, std::string(text));
  if (font_) caption.SetFont(font_);
  return caption;
}

tovu::StaticText* SettingControls::CaptionOf(const Control& control) const {
  for (const Bound& bound : bound_) {
    if (bound.control == &control) return bound.caption;
  }
  return nullptr;
}

void SettingControls::SetEnabled(Control& control, bool enabled) const {
  enabled ? control.Enable() : control.Disable();
  if (tovu::StaticText* caption = CaptionOf(control)) caption->SetEnabled(enabled);
}

void SettingControls::ShowAll() const {
  for (const Bound& bound : bound_) ShowValue(bound);
}

void SettingControls::Show(Control& control) const {
  for (const Bound& bound : bound_) {
    if (bound.control == &control) ShowValue(bound);
  }
}

void SettingControls::Bind(const Bound& bound, Effect effect) {
  // The table does not move once a page is built, but rows are found again by their control so
  // that a handler never holds an element of a growing vector.
  Control* control = bound.control;
  auto handler = [this, control, effect = std::move(effect)] {
    for (const Bound& entry : bound_) {
      if (entry.control == control) return OnChanged(entry, effect);
    }
  };
  switch (bound.row.kind) {
    case RowKind::kCheck:
      subscriptions_.Add(static_cast<tovu::CheckBox*>(control)->OnCheckBox(std::move(handler)));
      break;
    case RowKind::kSteps:
    case RowKind::kFloatSteps:
      subscriptions_.Add(
          static_cast<tovu::ChoiceButton*>(control)->OnChoiceButton(std::move(handler)));
      break;
    case RowKind::kFloatList:
    case RowKind::kIntList:
      subscriptions_.Add(
          static_cast<tovu::ChoiceSelector*>(control)->OnChoiceSelector(std::move(handler)));
      break;
    case RowKind::kRadio:
      subscriptions_.Add(static_cast<tovu::RadioBox*>(control)->OnRadioBox(std::move(handler)));
      break;
    case RowKind::kBalance:
      subscriptions_.Add(
          static_cast<meters::BalanceButton*>(control)->OnBalanceButton(std::move(handler)));
      break;
  }
}

void SettingControls::OnChanged(const Bound& bound, const Effect& effect) {
  const SettingRow& row = bound.row;
  const bool blocked = program_.cells.BLOCKSND;
  if (blocked && row.gate == Gate::kAll) return;
  if (row.field) {
    const double shown = ReadShown(bound);
    row.field.Set(program_.settings,
                  row.factor == 1 ? shown : static_cast<double>(ScaledToStored(shown, row.factor)));
  }
  if (effect) effect();
  if (blocked && row.gate == Gate::kSend) return;
  if (!row.key.empty()) program_.Send(row.key, row.carry);
}

double SettingControls::ReadShown(const Bound& bound) const {
  const SettingRow& row = bound.row;
  switch (row.kind) {
    case RowKind::kCheck: {
      const bool checked = static_cast<const tovu::CheckBox*>(bound.control)->IsChecked();
      return checked != row.inverse ? 1 : 0;
    }
    case RowKind::kSteps:
      return static_cast<double>(
          static_cast<const tovu::ChoiceButton*>(bound.control)->Selection());
    case RowKind::kFloatSteps:
      return static_cast<const tovu::ChoiceButton*>(bound.control)->SelectionFloat();
    case RowKind::kFloatList:
      return static_cast<const tovu::ChoiceSelector*>(bound.control)->SelectionFloat();
    case RowKind::kIntList:
      return static_cast<double>(
          static_cast<const tovu::ChoiceSelector*>(bound.control)->SelectionInt());
    case RowKind::kRadio: {
      const int index = static_cast<const tovu::RadioBox*>(bound.control)->Selection();
      if (index < 0) return 0;
      return index < std::ssize(row.index_map) ? row.index_map[index] : index;
    }
    case RowKind::kBalance:
      return static_cast<const meters::BalanceButton*>(bound.control)->Selection();
  }
  return 0;
}

void SettingControls::ShowValue(const Bound& bound) const {
  const SettingRow& row = bound.row;
  if (!row.field) return;
  const double stored = row.field.Get(program_.settings);
  const double shown = ShownValue(row, stored);
  switch (row.kind) {
    case RowKind::kCheck:
      static_cast<tovu::CheckBox*>(bound.control)->SetChecked((stored != 0) != row.inverse);
      break;
    case RowKind::kSteps:
      static_cast<tovu::ChoiceButton*>(bound.control)->SetSelection(FloatToInt(shown));
      break;
    case RowKind::kFloatSteps:
      static_cast<tovu::ChoiceButton*>(bound.control)->SetSelectionFloat(shown);
      break;
    case RowKind::kFloatList:
      static_cast<tovu::ChoiceSelector*>(bound.control)->SetFloatSelection(shown);
      break;
    case RowKind::kIntList:
      static_cast<tovu::ChoiceSelector*>(bound.control)->SetIntSelection(FloatToInt(shown));
      break;
    case RowKind::kRadio: {
      int index = static_cast<int>(stored);
      if (!row.index_map.empty()) index = IndexOf(row.index_map, stored);
      if (index >= 0) static_cast<tovu::RadioBox*>(bound.control)->SetSelection(index);
      break;
    }
    case RowKind::kBalance:
      static_cast<meters::BalanceButton*>(bound.control)->SetSelection(shown);
      break;
  }
}

double SettingControls::ShownValue(const SettingRow& row, double stored) const {
  if (row.factor == 1) return stored;
  if (row.kind == RowKind::kFloatList) {
    // An entry with more decimals than the stored form keeps, as 0.025 ms kept as 3 hundredths,
    // shows again as itself.
    for (double entry : *row.list) {
      if (static_cast<double>(ScaledToStored(entry, row.factor)) == stored) return entry;
    }
  }
  return Round(stored / row.factor, static_cast<int>(std::lround(std::log10(row.factor))));
}

}  // namespace vexo::app::config
