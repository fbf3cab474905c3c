// `InputBox`: the modal one-line question of the run-time library (a caption,
// a prompt, an edit with a default, OK and Cancel). The form is an ordinary
// modal form (name "InputBoxForm", edit "Edit", buttons "OKButton" and
// "CancelButton"), so the installed UserInterface answers it like any other.
#pragma once

#include <string>

// The edited text on OK; `default_value` on Cancel or close.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_value);
// True on OK, with `value` holding the edited text; `value` unchanged otherwise.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
