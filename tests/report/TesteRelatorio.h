#pragma once

// What the report tests share: the templates beside the test executable, datasets built from a
// column list, and the outside programs that read what the exports wrote (pdftotext, pdfinfo,
// file) and the command-line renderer.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <memory>

#include "U_ClientDataSet.h"
#include "U_RelView.h"
#include "U_RelatorioPreparado.h"
#include "U_Win1252.h"

namespace TesteRelatorio {

// The folder of the templates copied beside this executable.
inline QString PastaModelos() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Relatorios/Brisena/");
}

// One column: "NOME" (text) or "NOME:I", ":F", ":D", ":DT" (integer, number, date, date-time).
inline void DefinirColunas(TClientDataSet& ds, const QStringList& colunas) {
    ds.Close();
    ds.FieldDefs().Clear();
    for (const QString& c : colunas) {
        const QStringList p = c.split(QLatin1Char(':'));
        TFieldType tipo = ftString;
        if (p.size() > 1) {
            const QString t = p[1];
            tipo = t == QLatin1String("I")    ? ftLargeint
                   : t == QLatin1String("F")  ? ftFloat
                   : t == QLatin1String("D")  ? ftDate
                   : t == QLatin1String("DT") ? ftDateTime
                                              : ftString;
        }
        ds.FieldDefs().Add(p[0], tipo);
    }
    ds.CreateDataSet();
}

// Appends one row from its values in Brazilian text form (an empty text is null).
inline void Adicionar(TClientDataSet& ds, const QStringList& valores) {
    ds.Append();
    for (int i = 0; i < valores.size(); ++i)
        ds.Fields(i)->SetAsString(valores[i]);
    ds.Post();
}

// The header row as the header query gives it.
inline void PreencherCabecalho(TF_RelView& view, const QString& nomeContribuinte,
                               const QString& cnpj) {
    TClientDataSet& cab = view.CDS_DadosContribuinte();
    DefinirColunas(cab,
                   {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("COD_FESTABELECIMENTO"),
                    QStringLiteral("NOM_ESTABELECIMENTO"), QStringLiteral("NUM_IE_ESTABELECIMENTO"),
                    QStringLiteral("NOM_CONTRIBUINTE")});
    Adicionar(
        cab, {cnpj, cnpj, QStringLiteral("Matriz"), QStringLiteral("123456789"), nomeContribuinte});
    cab.First();
    view.AplicarMascaraCabecalho();
}

// Every text of the prepared report, page after page.
inline QString Texto(const TRelatorioPreparado& r) {
    QStringList paginas;
    for (int i = 0; i < r.NumeroPaginas(); ++i)
        paginas << r.TextoPagina(i);
    return paginas.join(QLatin1Char('\n'));
}

struct TResultadoProcesso {
    int Codigo = -1;
    QString Saida;
    QString Erro;
};

inline TResultadoProcesso Rodar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    TResultadoProcesso r;
    if (!p.waitForFinished(120000)) {
        r.Erro = QStringLiteral("não terminou: ") + p.errorString();
        return r;
    }
    r.Codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Saida = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.Erro = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// The text of a PDF in its page layout.
inline QString TextoPdf(const QString& arquivo) {
    return Rodar(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), arquivo, QStringLiteral("-")})
        .Saida;
}

// The page count pdfinfo reads; -1 when it reads none.
inline int PaginasPdf(const QString& arquivo) {
    const QString info = Rodar(QStringLiteral("pdfinfo"), {arquivo}).Saida;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// What `file` says the file is.
inline QString TipoArquivo(const QString& arquivo) {
    return Rodar(QStringLiteral("file"), {QStringLiteral("-b"), arquivo}).Saida.trimmed();
}

inline QByteArray Ler(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of a folder and its subfolders, hidden ones included.
inline QStringList ArquivosEm(const QString& pasta) {
    QStringList arquivos;
    QDir dir(pasta);
    for (const QFileInfo& i :
         dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (i.isDir())
            arquivos << ArquivosEm(i.absoluteFilePath());
        else
            arquivos << i.absoluteFilePath();
    }
    return arquivos;
}

}  // namespace TesteRelatorio
