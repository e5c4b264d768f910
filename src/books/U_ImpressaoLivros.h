#pragma once

#include <QString>
#include <functional>

#include "U_RelatorioPreparado.h"

class QObject;
class TClientDataSet;
class TConexaoServidor;

// Shows a laid-out book (the windows hand the preview here) under its title.
using TApresentadorLivro =
    std::function<void(const TRelatorioPreparado& Relatorio, const QString& Titulo)>;

// Prints the ICMS ledger book of a month ("01" to "12") of a year from the month's ICMS ledger
// dataset. The preview holder is created with Chamador as owner. A month or year that is no date
// raises before anything is created; a missing template shows nothing.
void ImprimirLivroApuracaoICMS(QObject* Chamador, const QString& Mes, const QString& Ano,
                               const TClientDataSet* CDS_ICMS,
                               const TApresentadorLivro& Apresentador);

// Prints the IPI ledger book of a month of the establishment: the entries and exits by CFOP of
// the logged taxpayer read here, the month's IPI ledger from the caller.
void ImprimirLivroApuracaoIPI(QObject* Chamador, const QString& Mes, const QString& Ano,
                              const QString& CodEstabelecimento, const TClientDataSet* CDS_IPI,
                              TConexaoServidor* Conexao, const TApresentadorLivro& Apresentador);
