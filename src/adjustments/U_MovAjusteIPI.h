#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

// A manual adjustment of the IPI ledger (tab_mov_ajuste_ipi): one establishment, IPI
// adjustment code, competence date and amount, an optional complementary text and referenced
// process ("Nenhum", 0, is stored as NULL).
class TMovAjusteIPI : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(TDateTime dta_ajuste MEMBER dta_ajuste)
    Q_PROPERTY(QString cod_ajuste_ipi MEMBER cod_ajuste_ipi)
    Q_PROPERTY(QString des_complemento MEMBER des_complemento)
    Q_PROPERTY(double vlr_ajuste MEMBER vlr_ajuste)
    Q_PROPERTY(qint64 idt_processo_ref MEMBER idt_processo_ref)

  public:
    Q_INVOKABLE explicit TMovAjusteIPI(TConexaoServidor* ConexaoServidor,
                                       QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_mov_ajuste_ipi"); }
    // Unless deleting, the first empty value among taxpayer, establishment, code and date.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The object's taxpayer's entries, of the logged tenant.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Not offered: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    TDateTime dta_ajuste;
    QString cod_ajuste_ipi;
    QString des_complemento;
    double vlr_ajuste = 0;
    qint64 idt_processo_ref = 0;
};
