// Loading and unloading of a plug-in library: InicializaBiblioteca creates the
// library's session, application object, lookup dialogs, error form and
// data module; FinalizaBiblioteca frees whatever is
// left at unload, with or without LibExit. The project file calls both from
// its load hooks; nothing here is an export.
#pragma once

// `titulo` becomes the application object's title (the library's name).
void InicializaBiblioteca(const char* titulo);
void FinalizaBiblioteca();
