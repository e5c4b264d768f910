#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// The debit and credit accounts of a customer or supplier under an accounting-parameter header.
// Its account codes are written as they are, 0 included.
class TParametroParticipante : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(qint64 cod_exercicio MEMBER cod_exercicio)
    Q_PROPERTY(qint64 cod_cta_deb MEMBER cod_cta_deb)
    Q_PROPERTY(qint64 cod_cta_cred MEMBER cod_cta_cred)

  public:
    Q_INVOKABLE TParametroParticipante(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                       QObject* parent = nullptr);
    ~TParametroParticipante() override;

    QString PegarNomeTabelaSQL() const override {
        return QStringLiteral("tab_parametro_participante");
    }
    QString SQLListarFilhos() override;
    // The header's taxpayer, year and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The parent's key; then, on inclusion and alteration, taxpayer, participant and year.
    void EfetuarValidacao() override;
    // One participant's debit and credit accounts per accounting year, newest year first:
    // COD_EXERCICIO, COD_CTA_DEB, CONTA_DEBITO, COD_CTA_CRED, CONTA_CREDITO (the accounts
    // formatted), within the logged tenant. The caller opens and frees the result.
    static QString ListarContaContabil(const QString& Contribuinte, const QString& Participante);
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;

    QString cod_fcontribuinte;
    QString cod_fparticipante;
    qint64 cod_exercicio = 0;
    qint64 cod_cta_deb = 0;
    qint64 cod_cta_cred = 0;
};
