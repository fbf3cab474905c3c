// A test seam of the print engine: the kill tests stop a print at a chosen
// step, as a kill -9 at that moment would, instead of timing a kill from
// outside. Outside those tests the variable is unset and nothing happens.
#pragma once

// When the environment variable QUILLET_PARADA_IMPRESSAO equals `etapa`, the
// process kills itself (SIGKILL) here. The steps of the print sequence:
// "numero" (number drawn, titles renumbered, lock held), "pagina" (page
// placed, nothing written back) and "gravacao" (written back, not yet sent).
void ParadaDeTeste(const char* etapa);
