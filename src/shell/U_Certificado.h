#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"

// A digital certificate of an establishment (tab_certificado), by serial number: its subject
// name from "CN=" on, its expiry date and its password. The password is stored scrambled
// (FuncoesBasicas::Criptografar under the key of the program's INI file) and never unscrambled
// here: a newly typed password goes through SenhaCriptografada, and a row saved without one
// keeps the stored text.
class TCertificado : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString des_subjectname_cert MEMBER des_subjectname_cert)
    Q_PROPERTY(QString num_serie_certificado MEMBER num_serie_certificado)
    Q_PROPERTY(QString snh_certificado MEMBER snh_certificado)
    Q_PROPERTY(TDateTime dta_vencimento_cert MEMBER dta_vencimento_cert)

  public:
    Q_INVOKABLE TCertificado(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                             QObject* parent = nullptr);
    ~TCertificado() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_certificado"); }
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    QString SQLListarFilhos() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The password column is hidden in grids.
    void FormatarCampoDataSet(TField* Campo) override;

    // The scrambled form of a typed password, whatever its length, under the key of the INI
    // file ArquivoIni (the program's own INI when empty). An empty password stays empty.
    static QString SenhaCriptografada(const QString& Senha, const QString& ArquivoIni = QString());
    // Stores the scrambled form of a newly typed password.
    void InformarSenha(const QString& Senha, const QString& ArquivoIni = QString());

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString des_subjectname_cert;
    QString num_serie_certificado;
    QString snh_certificado;
    TDateTime dta_vencimento_cert;
};
