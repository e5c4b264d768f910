#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A nature of adjustment a detail row of a PIS/COFINS ledger adjustment may name
// (tab_natureza_ajuste). No window writes it; read through the lookups.
class TNaturezaAjuste : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_natureza_ajuste MEMBER cod_natureza_ajuste)
    Q_PROPERTY(QString desc_natureza_ajuste MEMBER desc_natureza_ajuste)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)

  public:
    Q_INVOKABLE explicit TNaturezaAjuste(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_natureza_ajuste"); }
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString SQLListaCadastro() override;

    // --- Lookups: chave_combo (code), DESC_Combo ("code - description"); by description ---
    // The typed text ("%" kept as the whole pattern, otherwise searched anywhere), case aside.
    static QString SQLComboNaturezaAjuste(const QString& Valor);
    // The code equal to the number (codes that are not whole numbers never match).
    static QString SQLComboNaturezaAjuste(qint64 Valor);

    QString cod_natureza_ajuste;
    QString desc_natureza_ajuste;
    TDateTime dta_vigencia;
};
