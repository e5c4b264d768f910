#pragma once

// Registers the adjustment area's windows with the main menu.
void RegistrarJanelasAjustes();
