#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "U_EDoctoFiscal.h"
#include "U_EstatisticasCarga.h"

class TClientDataSet;

// A staged document re-validated without reading its child lists: the summary of every staged
// document of the taxpayer comes from one query (LerResumos), and while one is given
// (UsarResumoListas) its update checks the lists' rows as their write would, writing none: the
// rows as read are written by nobody.
class TEDoctoFiscalResumido : public TEDoctoFiscal {
    Q_OBJECT

  public:
    Q_INVOKABLE explicit TEDoctoFiscalResumido(TConexaoServidor* ConexaoServidor,
                                               QObject* parent = nullptr);

    // The summaries of the taxpayer's staged documents within the tenant (as the integration
    // window lists them), by Chave. The lists are those a document reads: every item, the items
    // of activity 9, the import declarations, the referenced processes and the complementary
    // information found in their registers, the ICMS adjustments of registered products; the
    // CT-e's NF-e keys are left out (no row), as the re-validation never reads them.
    static QHash<QString, TResumoListasEDocto> LerResumos(TConexaoServidor& Conexao,
                                                          const QString& Contribuinte,
                                                          const QString& Licenca);
    // The query LerResumos reads.
    static QString SQLResumos(const QString& Contribuinte, const QString& Licenca);
    // The staged tables the summaries and the validation list read, analysed at the start of a
    // run when they have no statistics or grew since (TEstatisticasCarga::SQLAtualizarMes).
    static std::vector<TEstatisticasCarga::TTabelaMes> TabelasResumidas();
    // The key of the current row of a list of staged documents (its seven key columns).
    static QString Chave(TClientDataSet& Linha);

    void ProcessarFilhos() override;
};
