#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "U_ClasseBasica.h"

// One certificate of the certificate folder, with the values the pick list shows.
struct TInfoCertificado {
    QString NumeroSerie;    // the serial number in upper-case hexadecimal
    QString RazaoSocial;    // the subject's common name up to its ":"
    QString CNPJ;           // the ICP-Brasil CNPJ of the holder (empty: none)
    QDateTime Vencimento;   // notAfter, UTC
    QString Certificadora;  // the issuer's common name
    QString SubjectName;    // the subject in RFC 2253 form from "CN=" on, at most 200 characters
};

// The certificates the user exported into the certificate folder: PEM or DER files ".pem",
// ".crt" and ".cer", and ".pfx"/".p12" files readable with an empty password. A file that
// cannot be read as a certificate is skipped and logged. Files are read in name order.
class TCertificadoArquivo : public TClasseBasica {
    Q_OBJECT
  public:
    explicit TCertificadoArquivo(QObject* parent = nullptr);

    // The folder of the INI key [WSNFE] PASTACERTIFICADOS of ArquivoIni (relative paths are
    // taken from the program's folder); "Certificados" beside the program when the key is
    // missing.
    static QString PastaCertificados(const QString& ArquivoIni);
    // Every readable certificate of the folder.
    QList<TInfoCertificado> Listar(const QString& Pasta);
    // One file's certificate; false when it cannot be read.
    static bool LerArquivo(const QString& Arquivo, TInfoCertificado& Info);
};
