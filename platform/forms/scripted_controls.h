// What a scripted user does with grids, lookups, choices and pages, and what
// it reads back from a control. Each helper finds the control by name on the
// form and fails with EUserInterfaceScriptError when the control is missing,
// of another kind, hidden or disabled; the actions themselves run as the
// user's events (exceptions go to the application's handler).
#pragma once

#include <string>

#include "platform/db/dataset.h"
#include "platform/forms/scripted_ui.h"
#include "platform/rtl/variant.h"

class TControl;

// The text a control shows: an edit's text (masked for passwords), a data-
// aware control's shown text, a label's caption, a combo's or lookup's text,
// the chosen item of a radio group, "[X] caption" / "[ ] caption" /
// "[?] caption" for check boxes, the selected cell of a grid, the active
// page's caption of a page control.
std::string DisplayedText(const TControl& control);
std::string DisplayedText(TForm& form, const std::string& name);

// The data set of grid `name` (a TDBGrid or a TcxGrid's view); a script
// error when there is no such grid or it is out of view.
TDataSet* GridDataSet(TForm& form, const std::string& name);

// Moves the data set of grid `name` (a TDBGrid or a TcxGrid's view) to record
// `rec_no` (1-based) or to the record whose `field` holds `value`.
void ChooseRow(TForm& form, const std::string& name, int rec_no);
void ChooseRow(TForm& form, const std::string& name, const std::string& field,
               const Variant& value);
// Clicks the title of the grid's column over `field_name`.
void ClickTitle(TForm& form, const std::string& name, const std::string& field_name);
// Double-clicks a grid or a grid view.
void DoubleClickOn(TForm& form, const std::string& name);
// Focuses the control and presses a key there.
void PressKeyOn(TForm& form, const std::string& name, WORD key, TShiftState shift = {});
// Chooses the item shown as `text` of a combo box, radio group or lookup combo.
void ChooseItem(TForm& form, const std::string& name, const std::string& text);
// Clicks the tab captioned `caption` of page control `name`.
void SelectPage(TForm& form, const std::string& name, const std::string& caption);
