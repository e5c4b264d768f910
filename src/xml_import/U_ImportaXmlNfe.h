#pragma once

#include <QString>

#include "U_ClasseBasicaConexao.h"

// The importer of electronic fiscal documents stored as XML files. Every processed file is
// sorted into one subfolder of the folder it was read from (Processado, Canceladas, Invalidos,
// NaoImportados), created on demand, and every outcome writes one line into a text file of that
// subfolder and the same alert into the daily log.
class TImportaXmlNfe : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TImportaXmlNfe(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
    ~TImportaXmlNfe() override;

    // Move the file NomeArquivo of folder Pasta (a trailing "\" or "/" is dropped) into the
    // subfolder of the operation's name, created with its parents when missing; an older file of
    // that name there is deleted first. A failed move is not reported (the file stays). Gives
    // the subfolder's path with a trailing separator.
    QString MoverParaProcessado(const QString& Pasta, const QString& NomeArquivo);
    QString MoverParaCanceladas(const QString& Pasta, const QString& NomeArquivo);
    QString MoverParaInvalidos(const QString& Pasta, const QString& NomeArquivo);
    QString MoverParaNaoImportados(const QString& Pasta, const QString& NomeArquivo);

    // An outcome line: Texto as a forced alert ("[HH:MM:SS][<version>][ALERTA]: Texto") appended
    // to the file NomeArquivoLog of folder Pasta (created when missing), and the same alert in the
    // daily log.
    void GravarLinhaResultado(const QString& Texto, const QString& Pasta,
                              const QString& NomeArquivoLog);

  private:
    QString MoverPara(const QString& Subpasta, const QString& Pasta, const QString& NomeArquivo);
};
