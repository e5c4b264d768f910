#pragma once

#include <QString>

#include "U_LayoutBase.h"

// The detail line of the municipal service-invoice (NFS-e) export file, one NFS-e a line, read
// fixed-width (or ';'-separated) into the row dataset; nothing is stored by the layout itself.
// Every version declares the file's fields (versions differ in the names of some fields and in
// what follows the taker's e-mail), then the 28 columns of the service document and its single
// item, which lie past the end of any line and so take their defaults; the importer fills them.
//
// Values read: the four dates AAAAMMDD (the issue date with its time, AAAAMMDDHHmmSS) become
// DD/MM/AAAA, the empty date 30/12/1899 left as it is; "||" in the description becomes one blank.
class TLayOutNFSDet : public TLayoutBase {
    Q_OBJECT
  public:
    explicit TLayOutNFSDet(QObject* parent = nullptr);

    // Not read by the import; kept as the file record carries them.
    QString CNPJ_Prestador;
    QString CNPJ_Tomador;
    QString CPF_CNPJ_Prestador;
    QString CPF_CNPJ_Tomador;
    // The tenant CNPJ, written by the importer.
    QString Fcnpj_licenca;

    // Logs the rejected record through the layout's current business object.
    using TLayoutBase::TratarErro;
    void TratarErro(const QString& Mensagem1, const QString& Mensagem2, int Linha) override;

  protected:
    enum TVersaoNFS { vnV001 = 1, vnV002 = 2, vnV003 = 3 };
    // The fields of the version, then the document columns.
    void AdicionarCamposNFS(TVersaoNFS Versao);
    void FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                 TTipoCampoLayout Tipo) override;
};
