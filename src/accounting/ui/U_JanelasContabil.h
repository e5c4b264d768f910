#pragma once

// Registers the accounting windows for the main menu and their list reports.
void RegistrarJanelasContabil();
