#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocio.h"

// A PIS/COFINS adjustment code (domain table tab_fcontrib_cred_aj, no taxpayer or tenant): the
// code the ledger adjustments carry, its description and validity. The lookups offer every code,
// whatever its validity, but the one of the codes valid on a day.
class TContribCredAj : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontrib_cred_aj MEMBER cod_fcontrib_cred_aj)
    Q_PROPERTY(QString des_contrib_cred_aj MEMBER des_contrib_cred_aj)
    Q_PROPERTY(TDateTime dta_ini MEMBER dta_ini)
    Q_PROPERTY(TDateTime dta_fin MEMBER dta_fin)

  public:
    Q_INVOKABLE explicit TContribCredAj(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fcontrib_cred_aj"); }
    // Code, then description; deletions too.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Not offered: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Lookups: chave_combo (trimmed code), DESC_Combo ("code - description"); by code ---
    // The typed text ("%" kept as the whole pattern, otherwise searched anywhere), case aside.
    static QString SQLComboTipoAjusteContribuicoes(const QString& Valor);
    // The typed search among the codes valid on Data (begun by then, not ended before; an open
    // start or end bounds nothing); an invalid date: every code.
    static QString SQLComboTipoAjusteContribuicoesVigentes(const QString& Valor, const QDate& Data);
    // The code, trimmed and in any case.
    static QString SQLComboTipoAjusteContribuicoesChave(const QString& Valor);

    QString cod_fcontrib_cred_aj;
    QString des_contrib_cred_aj;
    TDateTime dta_ini;
    TDateTime dta_fin;
};
