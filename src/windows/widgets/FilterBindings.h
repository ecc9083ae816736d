#pragma once
// The panel side of a filter control: each control of a filter panel is
// bound once to its member of the page's filter state, so that reading the
// state and resetting the panel come from the bindings.
//
//   cbTipologiaPa = bindings_.lookup("cbTipologiaPa", &SubstanceFilterState::cbTipologiaPa);
//   cbPaScad = bindings_.check("cbPaScad", "Scadenze:", &SubstanceFilterState::cbPaScad);
//   ...
//   SubstanceFilterState s; bindings_.read(s);   // every bound control
//   bindings_.reset();                           // every control to its empty value
//
// A reset sets lookups, dates and texts to no value, check boxes off, fixed
// lists to their first item and a radio group to its default button;
// controls bound with Reset::Keep keep their value (the tree's search box,
// the crop of the use-expiry filter). The change handlers of the panel run as the
// values change; a panel runs the handlers of boxes that were already off
// itself after the reset.
//
// A box where a number is typed is bound with its entry rule (logic, see
// NumberEntry): as the user leaves it, it shows the number as the program
// read it, or keeps what the rule leaves of a refused text and warns.
//   gg1_Pr = bindings_.number("gg1_Pr", &ProductFilterState::gg1_Pr, IntervalDaysEntry);
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <functional>
#include <utility>
#include <vector>

#include "Common/NumberText.h"
#include "data/FilterState.h"
#include "windows/MessageSeam.h"
#include "windows/widgets/CodeCombo.h"
#include "windows/widgets/LookupCombo.h"
#include "windows/widgets/OptionalDateEdit.h"
#include "windows/widgets/RadioGroup.h"

enum class Reset { Clear, Keep };

template <class State>
class FilterBindings {
 public:
  // A lookup combo: its key and the text it shows.
  LookupCombo *bind(LookupCombo *combo, ComboChoice State::*member, Reset reset = Reset::Clear) {
    add(
        [=](State &s) {
          combo->takeTypedText();
          s.*member = ComboChoice{combo->editValue(), combo->displayText()};
        },
        reset, [=] { combo->clearValue(); });
    return combo;
  }
  // A combo over a fixed code list: the code of the current item and its
  // text; the reset goes back to the first item (no value).
  QComboBox *bindCodes(QComboBox *combo, ComboChoice State::*member, Reset reset = Reset::Clear) {
    add(
        [=](State &s) {
          s.*member = ComboChoice{ComboCode(combo), combo->currentText()};
        },
        reset, [=] { combo->setCurrentIndex(0); });
    return combo;
  }
  // A combo over a fixed list of items: the index of the current one.
  QComboBox *bind(QComboBox *combo, int State::*member, Reset reset = Reset::Clear) {
    add([=](State &s) { s.*member = std::max(0, combo->currentIndex()); }, reset,
        [=] { combo->setCurrentIndex(0); });
    return combo;
  }
  QCheckBox *bind(QCheckBox *box, bool State::*member, Reset reset = Reset::Clear) {
    add([=](State &s) { s.*member = box->isChecked(); }, reset, [=] { box->setChecked(false); });
    return box;
  }
  QLineEdit *bind(QLineEdit *edit, QString State::*member, Reset reset = Reset::Clear) {
    add([=](State &s) { s.*member = edit->text(); }, reset, [=] { edit->clear(); });
    return edit;
  }
  QPlainTextEdit *bind(QPlainTextEdit *memo, QString State::*member, Reset reset = Reset::Clear) {
    add([=](State &s) { s.*member = memo->toPlainText(); }, reset, [=] { memo->clear(); });
    return memo;
  }
  OptionalDateEdit *bind(OptionalDateEdit *date, QDate State::*member, Reset reset = Reset::Clear) {
    add([=](State &s) { s.*member = date->value(); }, reset, [=] { date->clearValue(); });
    return date;
  }
  // A group of radio buttons and the value each stands for; the reset
  // checks the first button.
  template <class Value>
  void bind(std::vector<std::pair<QRadioButton *, Value>> group, Value State::*member,
            Reset reset = Reset::Clear) {
    add(
        [=](State &s) {
          for (const auto &[button, value] : group)
            if (button->isChecked()) s.*member = value;
        },
        reset, [=] { group.front().first->setChecked(true); });
  }

  // A titled radio group: the index of its checked item; the reset checks
  // the first item.
  RadioGroup *bind(RadioGroup *group, int State::*member, Reset reset = Reset::Clear) {
    add([=](State &s) { s.*member = std::max(0, group->itemIndex()); }, reset,
        [=] { group->setItemIndex(0); });
    return group;
  }

  // The control created with its object name and bound in one declaration.
  LookupCombo *lookup(const QString &name, ComboChoice State::*member, Reset reset = Reset::Clear) {
    return bind(new LookupCombo(name), member, reset);
  }
  QCheckBox *check(const QString &name, const QString &caption, bool State::*member) {
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    return bind(box, member);
  }
  QLineEdit *text(const QString &name, QString State::*member) {
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    return bind(edit, member);
  }
  // A number box: its text in the state, checked by the rule as the user
  // leaves it.
  QLineEdit *number(const QString &name, QString State::*member,
                    std::function<NumberEntry(const QString &)> rule) {
    QLineEdit *edit = text(name, member);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, rule] {
      const NumberEntry entry = rule(edit->text());
      if (entry.shown != edit->text()) edit->setText(entry.shown);
      if (entry.refusal.isEmpty()) return;
      MsgAttenzione(entry.refusal);
      edit->selectAll();
    });
    return edit;
  }
  OptionalDateEdit *date(const QString &name, QDate State::*member) {
    return bind(new OptionalDateEdit(name), member);
  }

  // Every bound control into the state.
  void read(State &state) const {
    for (const auto &reader : readers_) reader(state);
  }
  // Every control bound with Reset::Clear to its empty value.
  void reset() const {
    for (const auto &resetter : resetters_) resetter();
  }

 private:
  void add(std::function<void(State &)> reader, Reset reset, std::function<void()> resetter) {
    readers_.push_back(std::move(reader));
    if (reset == Reset::Clear) resetters_.push_back(std::move(resetter));
  }

  std::vector<std::function<void(State &)>> readers_;
  std::vector<std::function<void()>> resetters_;
};
