#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocio.h"
#include "U_DialetoSQL.h"

// A revenue nature of a PIS/COFINS CST (official code table tab_fnat_rec_cst, no taxpayer or
// tenant): the nature code the sales items and ECF rows of CSTs 02 to 09 carry, its description
// and validity (no end date: open-ended). Keyed by CST and code.
class TNatRec_CST : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcst MEMBER cod_fcst)
    Q_PROPERTY(QString cod_fnat_rec MEMBER cod_fnat_rec)
    Q_PROPERTY(QString des_fnat_rec MEMBER des_fnat_rec)
    Q_PROPERTY(TDateTime dta_inicio MEMBER dta_inicio)
    Q_PROPERTY(TDateTime dta_termino MEMBER dta_termino)

  public:
    Q_INVOKABLE explicit TNatRec_CST(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fnat_rec_cst"); }
    // CST, nature code, then description (alerts).
    void EfetuarPreValidacao() override;
    // The five columns of the whole table.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // --- Lookups: chave_combo (nature code), DESC_Combo ("code - description"),
    // des_fnat_rec; the natures of one CST still valid after DataReferencia (no end date, or an
    // end date after it), by code ---
    // The typed text ("%" kept as the whole pattern, otherwise searched anywhere), case aside.
    // An empty CST lists nothing.
    static QString SQLComboNatRec_CST(const QString& Valor, const QString& CST,
                                      const QDate& DataReferencia, TTipoBD TipoBD);
    // Every nature of the CST valid after the date; the key itself is no filter.
    static QString SQLComboNatRec_CST(qint64 Valor, qint64 CST, const QDate& DataReferencia,
                                      TTipoBD TipoBD);

    QString cod_fcst;
    QString cod_fnat_rec;
    QString des_fnat_rec;
    TDateTime dta_inicio;
    TDateTime dta_termino;
};
