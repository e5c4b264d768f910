#pragma once

// Registers the windows of every area in the main menu's registry, in the order the areas
// depend on each other: what the program does before its main window is created.
void RegistrarJanelasPrograma();
