#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// An establishment's state registration as substitute taxpayer in another state
// (tab_festabelecimento_ie_st). Only active rows ("S") reach the EFD file.
class Testabelecimentoiest : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fuf MEMBER cod_fuf)
    Q_PROPERTY(QString num_ie_st MEMBER num_ie_st)
    Q_PROPERTY(QString flg_ativo MEMBER flg_ativo)

  public:
    Q_INVOKABLE Testabelecimentoiest(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     QObject* parent = nullptr);
    ~Testabelecimentoiest() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_festabelecimento_ie_st");
    }
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    QString SQLListarFilhos() override;
    // UF required; the registration must hold a digit; one without letters is kept as its
    // digits and checked for the UF, one with letters is kept as typed.
    void EfetuarPreValidacao() override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fuf;
    QString num_ie_st;
    QString flg_ativo;
};
