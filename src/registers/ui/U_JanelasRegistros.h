#pragma once

// Registers the windows of the registers area in the main menu's registry.
void RegistrarJanelasRegistros();
