#pragma once

// Registers the windows of the staged-document review for the main menu.
void RegistrarJanelasStaging();
