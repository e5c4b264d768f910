// Renders a report template from CSV data into any export format:
//
//   ledravon-relatorio <modelo.fr3> <dados.csv> <cabecalho.csv> <usuario> <saida>
//                      [--formato F] [--relatorio NOME] [--resolucao DPI]
//
// The CSV files are Windows-1252, ";"-separated, with the column names in the first line; a name
// may end in ":I" (integer), ":F" (number), ":C" (currency), ":D" (date dd/mm/yyyy) or ":DT"
// (date and time), and is text otherwise. The data rows become the report's own dataset and the
// first row of the header file RDS_DadosContribuinte; <usuario> answers NOM_USUARIO. A template
// named Rel_<name>.fr3 of a registered list report goes through that report's view (its export
// filters, its withheld fields, the CNPJ mask of the header). The format comes from --formato or
// from the output's extension. Prints the files written, one per line.
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "U_ClientDataSet.h"
#include "U_ExportacaoRelatorio.h"
#include "U_RelView.h"
#include "U_Relatorio.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

void Escrever(FILE* saida, const QString& texto) {
    const QByteArray b = texto.toLocal8Bit();
    std::fwrite(b.constData(), 1, std::size_t(b.size()), saida);
    std::fputc('\n', saida);
}

// One CSV line split at ";" (values may be quoted, with "" for a quote).
QStringList Dividir(const QString& linha) {
    QStringList valores;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (aspas) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < linha.size() && linha.at(i + 1) == QLatin1Char('"')) {
                    atual += c;
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"') && atual.isEmpty()) {
            aspas = true;
        } else if (c == QLatin1Char(';')) {
            valores << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    valores << atual;
    return valores;
}

TFieldType TipoDaColuna(const QString& sufixo, const QString& arquivo) {
    const QString s = sufixo.toUpper();
    if (s.isEmpty() || s == QLatin1String("S"))
        return ftString;
    if (s == QLatin1String("I"))
        return ftLargeint;
    if (s == QLatin1String("F"))
        return ftFloat;
    if (s == QLatin1String("C"))
        return ftCurrency;
    if (s == QLatin1String("D"))
        return ftDate;
    if (s == QLatin1String("DT"))
        return ftDateTime;
    throw EVorstalError(
        QStringLiteral("Tipo de coluna \"%1\" desconhecido no arquivo %2.").arg(sufixo, arquivo));
}

void CarregarCSV(const QString& arquivo, TClientDataSet& dataSet) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo),
                            f.errorString());
    QStringList linhas = Win1252::Decodificar(f.readAll()).split(QLatin1Char('\n'));
    for (QString& l : linhas)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    while (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    if (linhas.isEmpty())
        throw EVorstalError(
            QStringLiteral("O arquivo %1 não tem a linha com os nomes das colunas.").arg(arquivo));

    dataSet.Close();
    dataSet.FieldDefs().Clear();
    for (const QString& coluna : Dividir(linhas.first())) {
        const int doisPontos = int(coluna.indexOf(QLatin1Char(':')));
        const QString nome = (doisPontos >= 0 ? coluna.left(doisPontos) : coluna).trimmed();
        const TFieldType tipo = TipoDaColuna(
            doisPontos >= 0 ? coluna.mid(doisPontos + 1).trimmed() : QString(), arquivo);
        dataSet.FieldDefs().Add(nome, tipo);
    }
    dataSet.CreateDataSet();
    for (qsizetype n = 1; n < linhas.size(); ++n) {
        const QStringList valores = Dividir(linhas[n]);
        if (valores.size() != dataSet.FieldCount())
            throw EVorstalError(QStringLiteral("A linha %1 do arquivo %2 tem %3 valores, e o "
                                               "cabeçalho tem %4 colunas.")
                                    .arg(n + 1)
                                    .arg(arquivo)
                                    .arg(valores.size())
                                    .arg(dataSet.FieldCount()));
        dataSet.Append();
        for (int i = 0; i < dataSet.FieldCount(); ++i)
            dataSet.Fields(i)->SetAsString(valores[i]);
        dataSet.Post();
    }
    dataSet.First();
}

int Executar(const QStringList& argumentos) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Gera um relatório a partir de um modelo e de dados em CSV."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("modelo"), QStringLiteral("O modelo (.fr3)."));
    parser.addPositionalArgument(QStringLiteral("dados"), QStringLiteral("As linhas (CSV)."));
    parser.addPositionalArgument(QStringLiteral("cabecalho"),
                                 QStringLiteral("A linha do cabeçalho (CSV)."));
    parser.addPositionalArgument(QStringLiteral("usuario"), QStringLiteral("O nome do usuário."));
    parser.addPositionalArgument(QStringLiteral("saida"), QStringLiteral("O arquivo gerado."));
    const QCommandLineOption formato(QStringList{QStringLiteral("f"), QStringLiteral("formato")},
                                     QStringLiteral("pdf, html, rtf, csv, txt, jpeg, png, bmp, "
                                                    "tiff ou gif."),
                                     QStringLiteral("formato"));
    const QCommandLineOption relatorio(
        QStringList{QStringLiteral("r"), QStringLiteral("relatorio")},
        QStringLiteral("O nome do relatório (CFOP, UF ...)."), QStringLiteral("nome"));
    const QCommandLineOption resolucao(QStringLiteral("resolucao"),
                                       QStringLiteral("Pontos por polegada das imagens."),
                                       QStringLiteral("dpi"), QStringLiteral("96"));
    parser.addOption(formato);
    parser.addOption(relatorio);
    parser.addOption(resolucao);
    parser.process(argumentos);
    const QStringList pos = parser.positionalArguments();
    if (pos.size() != 5) {
        Escrever(stderr, parser.helpText());
        return 2;
    }
    const QString modelo = pos[0];
    const QString saida = pos[4];

    TFormatoExportacao fmt;
    const QString nomeFormato =
        parser.isSet(formato) ? parser.value(formato) : QFileInfo(saida).suffix();
    if (!ExportacaoRelatorio::FormatoPorNome(nomeFormato, fmt))
        throw EVorstalError(
            QStringLiteral("Formato de exportação \"%1\" desconhecido.").arg(nomeFormato));
    TOpcoesExportacao opcoes;
    opcoes.Resolucao = parser.value(resolucao).toInt();
    if (opcoes.Resolucao <= 0)
        throw EVorstalError(QStringLiteral("Resolução inválida: %1.").arg(parser.value(resolucao)));

    QString nome = parser.value(relatorio);
    if (nome.isEmpty()) {
        nome = QFileInfo(modelo).completeBaseName();
        if (nome.startsWith(QLatin1String("Rel_")))
            nome = nome.mid(4);
    }

    TClientDataSet dados;
    CarregarCSV(pos[1], dados);
    QStringList arquivos;
    if (TF_RelView::Definicao(nome) != nullptr) {
        std::unique_ptr<TF_RelView> view = TF_RelView::Criar(nome, nullptr);
        CarregarCSV(pos[2], view->CDS_DadosContribuinte());
        view->AplicarMascaraCabecalho();
        view->VincularDados(&dados);
        view->NomeUsuario = pos[3];
        view->RPT().LoadFromFile(modelo);
        arquivos = view->Exportar(view->Preparar(), fmt, saida, opcoes);
    } else {
        TClientDataSet cabecalho;
        CarregarCSV(pos[2], cabecalho);
        TRelatorio rpt;
        rpt.LoadFromFile(modelo);
        rpt.VincularDataSet(QStringLiteral("RDS_DadosContribuinte"), &cabecalho);
        for (const TBandaModelo& banda : rpt.Modelo().Bandas)
            if (banda.Tipo == TTipoBanda::Dados)
                rpt.VincularDataSet(banda.DataSet, &dados);
        const QString usuario = pos[3];
        rpt.OnGetValue = [&usuario](const QString& VarName, QVariant& Value) {
            if (VarName.compare(QLatin1String("NOM_USUARIO"), Qt::CaseInsensitive) == 0)
                Value = usuario;
        };
        arquivos = ExportacaoRelatorio::Exportar(rpt.Preparar(), fmt, saida, opcoes);
    }
    for (const QString& a : arquivos)
        Escrever(stdout, a);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Nothing is shown: draw without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        return Executar(app.arguments());
    } catch (const EVorstalException& e) {
        Escrever(stderr, e.Message);
        if (!e.Message2.isEmpty())
            Escrever(stderr, e.Message2);
        return 1;
    }
}
