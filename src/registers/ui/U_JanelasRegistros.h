#pragma once

// Registers the windows of the registers area in the main menu's registry, and its classes for
// the integration-log editor.
void RegistrarJanelasRegistros();
