#pragma once

// Registers the bookkeeping control panel and the ledger book views for the main menu.
void RegistrarJanelasLivros();
