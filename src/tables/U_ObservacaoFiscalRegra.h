#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// A rule of a fiscal observation (tab_observacao_fiscal_regra): for which CFOP, origin and
// destination state (IBGE codes), NCM group, NCM exception group and ICMS adjustment code the
// observation is meant. It carries its observation's key and kind, copied from it; its number
// comes from SEQ_OBSERVACAO_FISCAL_REGRA on insert.
class TObservacaoFiscalRegra : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_observacao_fiscal MEMBER cod_observacao_fiscal)
    Q_PROPERTY(TDateTime dta_vigencia_observacao MEMBER dta_vigencia_observacao)
    Q_PROPERTY(QString flg_tipo_observacao MEMBER flg_tipo_observacao)
    Q_PROPERTY(qint64 cod_observacao_fiscal_regra MEMBER cod_observacao_fiscal_regra)
    Q_PROPERTY(qint64 cod_fcfop MEMBER cod_fcfop)
    Q_PROPERTY(QString uf_origem MEMBER uf_origem)
    Q_PROPERTY(QString uf_destino MEMBER uf_destino)
    Q_PROPERTY(QString grupo_ncm MEMBER grupo_ncm)
    Q_PROPERTY(QString grupo_ncm_ex MEMBER grupo_ncm_ex)
    Q_PROPERTY(QString cod_ajuste MEMBER cod_ajuste)

  public:
    // With an observation, takes its key and kind.
    Q_INVOKABLE TObservacaoFiscalRegra(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                       QObject* parent = nullptr);
    ~TObservacaoFiscalRegra() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_observacao_fiscal_regra");
    }
    // The observation's rules of its own kind whose origin and destination are states, with
    // the states' letters des_uf_origem and des_uf_destino.
    QString SQLListarFilhos() override;
    // The observation's key and kind.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // A new rule without number takes the next of the sequence.
    void AntesDeGravar() override;

    QString cod_fcontribuinte;
    qint64 cod_observacao_fiscal = 0;
    TDateTime dta_vigencia_observacao;
    QString flg_tipo_observacao;
    qint64 cod_observacao_fiscal_regra = 0;
    qint64 cod_fcfop = 0;
    QString uf_origem;
    QString uf_destino;
    QString grupo_ncm;
    QString grupo_ncm_ex;
    QString cod_ajuste;
};
