#include "U_JanelasTabelas.h"

void RegistrarJanelasTabelas() {}
