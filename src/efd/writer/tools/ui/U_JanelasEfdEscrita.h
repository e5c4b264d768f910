#pragma once

// Registers the windows of the SPED file tools for the main menu.
void RegistrarJanelasEfdEscrita();
