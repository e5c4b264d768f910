#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A nature of the social contribution computed (domain table tab_fnat_cont_rec, EFD-Contribuições
// table 4.3.5). A code has one row per regime and CST the contribution computation finds it by
// (cod_finc_trib, cod_fcst_contrib, flg_find_apur 'C'); other codes have one row without them.
// Read through the lookups only.
class TNatContRec : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(qint64 cod_fnat_cont_rec MEMBER cod_fnat_cont_rec)
    Q_PROPERTY(QString des_nat_cont_rec MEMBER des_nat_cont_rec)
    Q_PROPERTY(TDateTime dta_ini MEMBER dta_ini)
    Q_PROPERTY(TDateTime dta_fin MEMBER dta_fin)
    Q_PROPERTY(QString cod_finc_trib MEMBER cod_finc_trib)
    Q_PROPERTY(qint64 cod_fcst_contrib MEMBER cod_fcst_contrib)
    Q_PROPERTY(QString flg_find_apur MEMBER flg_find_apur)

  public:
    Q_INVOKABLE explicit TNatContRec(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fnat_cont_rec"); }
    QString RetornarDescCampo(const QString& NomeCampo) override;

    // --- Lookups: chave_combo (code), DESC_Combo ("code - description"), each code once,
    // whatever its validity, regime or CST; by code ---
    // The typed text ("%" kept as the whole pattern, otherwise searched anywhere), case aside.
    static QString SQLComboNatContRec(const QString& Valor);
    // The code.
    static QString SQLComboNatContRec(qint64 Valor);

    qint64 cod_fnat_cont_rec = 0;
    QString des_nat_cont_rec;
    TDateTime dta_ini;
    TDateTime dta_fin;
    QString cod_finc_trib;
    qint64 cod_fcst_contrib = 0;
    QString flg_find_apur;
};
