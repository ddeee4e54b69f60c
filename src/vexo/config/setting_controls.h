#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "gui/meters/balance_button.h"
#include "gui/tovu/check_box.h"
#include "gui/tovu/choice_button.h"
#include "gui/tovu/choice_selector.h"
#include "gui/tovu/notebook_page.h"
#include "gui/tovu/radio_box.h"
#include "gui/tovu/static_text.h"
#include "libs/funcs/numbers.h"
#include "vexo/config/config_context.h"
#include "vexo/config/layout_units.h"

namespace vexo::app::config {

/// What a handler does while BLOCKSND is set.
enum class Gate {
  kNone,  ///< It does not look: it writes and sends.
  kAll,   ///< Nothing: SETTINGS, the record and the engine keep their values.
  kSend,  ///< It writes SETTINGS and its effects run, but it sends nothing.
};

/// One number of SETTINGS in its stored form: a flag as 0 or 1, an integer, or a float.
class SettingField {
 public:
  SettingField() = default;
  template <typename T, typename Record>
  requires std::is_base_of_v<Record, core::SettingsClass> SettingField(
      T Record::*member)  // NOLINT(google-explicit-constructor): rows read better.
      : get_([member](const core::SettingsClass& s) { return static_cast<double>(s.*member); }),
        set_([member](core::SettingsClass& s, double value) { s.*member = Stored<T>(value); }) {}
  /// One band's entry of a per-band field.
  template <typename T, size_t N, typename Record>
  requires std::is_base_of_v<Record, core::SettingsClass> SettingField(
      std::array<T, N> Record::*member, int index)
      : get_([member, index](const core::SettingsClass& s) {
          return static_cast<double>((s.*member)[index]);
        }),
        set_([member, index](core::SettingsClass& s, double value) {
          (s.*member)[index] = Stored<T>(value);
        }) {}

  explicit operator bool() const { return static_cast<bool>(get_); }
  double Get(const core::SettingsClass& settings) const { return get_(settings); }
  void Set(core::SettingsClass& settings, double value) const { set_(settings, value); }

 private:
  template <typename T>
  static T Stored(double value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value != 0;
    } else if constexpr (std::is_integral_v<T>) {
      return FloatToInt<T>(value);
    } else {
      return static_cast<T>(value);
    }
  }

  std::function<double(const core::SettingsClass&)> get_;
  std::function<void(core::SettingsClass&, double)> set_;
};

/// The kinds of control that a row makes.
enum class RowKind {
  kCheck,       ///< CheckBox; the value is 1 when ticked.
  kSteps,       ///< ChoiceButton over an integer step range.
  kFloatSteps,  ///< ChoiceButton over a floating-point step range.
  kFloatList,   ///< ChoiceSelector over `list`.
  kIntList,     ///< ChoiceSelector over the integers of `list`.
  kRadio,       ///< RadioBox over `choices`; the value is `index_map[index]`, or the index.
  kBalance,     ///< BalanceButton over `list`, which runs evenly around zero.
};

/// One control of a page that shows and changes one setting, and the command that carries the
/// change to the engine. A page is a table of these.
struct SettingRow {
  RowKind kind = RowKind::kCheck;
  std::string_view caption;              ///< Above the control; on the box itself for a check box.
  SettingField field;                    ///< Empty: the control writes nothing.
  double first = 0, last = 0, step = 1;  ///< Of a step range.
  const std::vector<double>* list = nullptr;  ///< Of a list, in shown units.
  std::vector<std::string> choices;           ///< Of a radio box.
  std::vector<double> index_map;              ///< Stored values of the radio box's choices.
  double factor = 1;     ///< Stored = shown x factor, rounded half away from zero.
  bool inverse = false;  ///< A check box that shows the opposite of its flag.
  std::string_view key;  ///< The command; empty sends nothing.
  Gate gate = Gate::kSend;
  double placeholder = 0;        ///< Shown when built, until a stored value matches an entry.
  std::string_view frame_label;  ///< A radio box's own label, on its frame.
  /// Puts into the record what it carries besides SETTINGS, once it is filled and before it goes.
  std::function<void(core::SndSignal&)> carry;
};

/// A stepper over first, first + step ... last, which changes nothing while sends are blocked.
SettingRow StepsRow(std::string_view caption, SettingField field, double first, double last,
                    double step, std::string_view key, double placeholder = 0);
/// A selector over `list`, in shown units; the stored value is the shown one times `factor`.
SettingRow ListRow(std::string_view caption, SettingField field, const std::vector<double>& list,
                   std::string_view key, Gate gate, double factor = 1, double placeholder = 0);

/// The controls of one page that follow the write-and-send rule: read the control, write the one
/// field of SETTINGS, then send the record with the row's key, each step gated by BLOCKSND.
/// Setting a control from the program never runs the rule, so showing the settings sends nothing.
class SettingControls {
 public:
  /// A further effect of a change, run after the write, whether or not the send is blocked.
  using Effect = std::function<void()>;

  SettingControls(ProgramParts& program, const LayoutUnits& units, zunt::FontPtr font,
                  tovu::NotebookPage& page);

  /// Makes the row's control with its top left at `at`, `size` or ctrlWidth by ctrlHeight, and its
  /// caption centred above it; shows the stored value and binds the rule.
  zunt::Control& Add(const SettingRow& row, zunt::Point at, Effect effect = {});
  zunt::Control& Add(const SettingRow& row, zunt::Point at, zunt::Size size, Effect effect = {});
  /// Binds the rule to a control of the row's kind that the page made itself, for looks that a
  /// row does not give; shows the stored value in it.
  zunt::Control& Attach(const SettingRow& row, zunt::Control& control, Effect effect = {});

  /// The caption of a control made here, or null.
  tovu::StaticText* CaptionOf(const zunt::Control& control) const;
  /// Enables or disables a control and its caption together.
  void SetEnabled(zunt::Control& control, bool enabled) const;
  /// Shows SETTINGS in every control of the table, in the order they were made.
  void ShowAll() const;
  /// Shows SETTINGS in one control.
  void Show(zunt::Control& control) const;

  /// A static text whose left edge is centred for a control `width` wide at `at`, textHeight above.
  tovu::StaticText& AddCaption(std::string_view text, zunt::Point at, int width);

 private:
  struct Bound {
    SettingRow row;
    zunt::Control* control;
    tovu::StaticText* caption;
  };

  zunt::Control& Make(const SettingRow& row, zunt::Point at, zunt::Size size);
  zunt::Control& Register(const SettingRow& row, zunt::Control& control, tovu::StaticText* caption,
                          Effect effect);
  void Bind(const Bound& bound, Effect effect);
  void OnChanged(const Bound& bound, const Effect& effect);
  double ReadShown(const Bound& bound) const;
  void ShowValue(const Bound& bound) const;
  double ShownValue(const SettingRow& row, double stored) const;

  ProgramParts& program_;
  const LayoutUnits& units_;
  zunt::FontPtr font_;
  tovu::NotebookPage& page_;
  std::vector<Bound> bound_;
  zunt::Subscriptions subscriptions_;  // The handlers end with the table, not with the controls.
};

/// value x factor, rounded half away from zero: 0.29 x 100 is 29, -0.25 x 10 is -3.
int64_t ScaledToStored(double shown, double factor);

}  // namespace vexo::app::config
