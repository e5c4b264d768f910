#include "U_ImportaXmlNfe.h"

#include <QDir>
#include <QFile>

#include "U_TextoXml.h"

TImportaXmlNfe::TImportaXmlNfe(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TImportaXmlNfe::~TImportaXmlNfe() = default;

QString TImportaXmlNfe::MoverPara(const QString& Subpasta, const QString& Pasta,
                                  const QString& NomeArquivo) {
    QString pasta = Pasta;
    const QString aparada = TextoXml::Aparar(Pasta);
    if (aparada.endsWith(QLatin1Char('\\')) || aparada.endsWith(QLatin1Char('/')))
        pasta = aparada.chopped(1);
    const QDir origem(pasta);
    const QString destino = origem.filePath(Subpasta);
    QDir().mkpath(destino);
    const QString alvo = QDir(destino).filePath(NomeArquivo);
    if (QFile::exists(alvo))
        QFile::remove(alvo);
    QFile::rename(origem.filePath(NomeArquivo), alvo);
    return destino + QLatin1Char('/');
}

QString TImportaXmlNfe::MoverParaProcessado(const QString& Pasta, const QString& NomeArquivo) {
    return MoverPara(QStringLiteral("Processado"), Pasta, NomeArquivo);
}

QString TImportaXmlNfe::MoverParaCanceladas(const QString& Pasta, const QString& NomeArquivo) {
    return MoverPara(QStringLiteral("Canceladas"), Pasta, NomeArquivo);
}

QString TImportaXmlNfe::MoverParaInvalidos(const QString& Pasta, const QString& NomeArquivo) {
    return MoverPara(QStringLiteral("Invalidos"), Pasta, NomeArquivo);
}

QString TImportaXmlNfe::MoverParaNaoImportados(const QString& Pasta, const QString& NomeArquivo) {
    return MoverPara(QStringLiteral("NaoImportados"), Pasta, NomeArquivo);
}

void TImportaXmlNfe::GravarLinhaResultado(const QString& Texto, const QString& Pasta,
                                          const QString& NomeArquivoLog) {
    GravarLog(tlAlerta, Texto, true, NomeArquivoLog, Pasta);
    GravarLog(tlAlerta, Texto, true);
}
