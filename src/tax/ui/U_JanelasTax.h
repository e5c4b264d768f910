#pragma once

// Registers the tax windows by class name: "TF_ProcEscritaContribuicoes" (the EFD
// Contribuições control panel) and "TF_CadEscritaFiscal" (the period rows).
void RegistrarJanelasTax();
