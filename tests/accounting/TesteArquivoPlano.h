/*
 * Supplies the sample content of a chart file, the writing and reading of such files, and a
 * window-test fixture that surrounds each test with known rows. SetUp puts the rows in place
 * before the base class starts, then readies the account log and registers the windows; TearDown
 * ends the base class first and deletes the rows last. Contas turns a year's accounts into text
 * lines that can be compared.
 */
#pragma once

// The chart-of-accounts file tests' fixture: the logged taxpayer with the years 2024 and 2025
// under the mask 9.9.9.99.99999 and no accounts, the account log mirror, one establishment of
// the taxpayer's own code, a temporary folder, and the six-line chart file of the help panel.

#include <QFile>
#include <QStringEncoder>
#include <QStringList>

#include "BancoEsquemaTeste.h"
#include "PastaTemporaria.h"
#include "TesteContabil.h"
#include "TesteTabelas.h"
#include "U_EspelhamentoLog.h"
#include "U_JanelasContabil.h"

namespace TesteArquivoPlano {

// Groups of 1, 1, 1, 2 and 5 digits, ten in all: the sample number 1110100001 reads
// 1.1.1.01.00001, an account of degree 5.
inline const QString kMascara = QStringLiteral("9.9.9.99.99999");

// Each line holds number, reduced number, degree and description. Numbers are filled with zeros to
// ten digits, and a parent comes before its children: 1110100000 of degree 4 precedes 1110100001
// of degree 5.
inline QStringList LinhasExemplo() {
    return {QStringLiteral("1000000000;00001;1;ATIVO;"),
            QStringLiteral("1100000000;00002;2;ATIVO CIRCULANTE;"),
            QStringLiteral("1110000000;00003;3;DISPONIVEL;"),
            QStringLiteral("1110100000;00004;4;CAIXA;"),
            QStringLiteral("1110100001;00005;5;CAIXA GERAL;"),
            QStringLiteral("1110100002;00006;5;FUNDO FIXO DE CAIXA;")};
}

// Writes the lines in Windows-1252, each ended by CR LF.
inline bool Gravar(const QString& Caminho, const QStringList& Linhas) {
    // WriteOnly empties a file that already exists, and the file is closed when f goes out of
    // scope on return.
    QFile f(Caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QStringEncoder cp1252("windows-1252");
    for (const QString& l : Linhas)
        f.write(QByteArray(cp1252.encode(l)) + "\r\n");
    return true;
}

// Returns the raw bytes, without decoding or line-end conversion, so code page and CR LF can be
// checked. A file that cannot be opened gives the same empty array as an empty file.
inline QByteArray Ler(const QString& Caminho) {
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Fixture : public TesteJanelaTabela {
  protected:
    void SetUp() override {
        TesteBanco::Executar(Preparo());
        TesteJanelaTabela::SetUp();
        // Creates the log mirror that the delete below needs; Preparo runs earlier and leaves that
        // table alone.
        TEspelhamentoLog(&Conexao()).CriarLog(QStringLiteral("tab_conta_contabil"));
        BancoEsquemaTeste::Executar(Conexao(), QStringLiteral("DELETE FROM tlg_conta_contabil"));
        RegistrarJanelasContabil();
    }
    void TearDown() override {
        TesteJanelaTabela::TearDown();
        TesteBanco::Executar(Limpeza());
    }
    static QString Limpeza() {
        return TesteContabil::SQLLimparContabil() +
               QStringLiteral(
                   ";DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte = '%1';"
                   "DELETE FROM tlg_conta_contabil")
                   .arg(TesteRegistros::kContribuinte);
    }
    static QString Preparo() {
        // Old rows are deleted before the inserts, so an interrupted run does not cause
        // duplicates. The shared SQL pieces carry no closing semicolon, so one is added at each
        // join.
        return TesteRegistros::SQLContribuintes() + QLatin1Char(';') +
               TesteContabil::SQLLimparContabil() +
               QStringLiteral(";DELETE FROM tab_festabelecimento WHERE cod_fcontribuinte = '%1';")
                   .arg(TesteRegistros::kContribuinte) +
               TesteContabil::SQLExercicio(2024, QStringLiteral("2024-01-01"), kMascara) +
               QLatin1Char(';') +
               TesteContabil::SQLExercicio(2025, QStringLiteral("2025-01-01"), kMascara) +
               QStringLiteral(
                   ";INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                   "nom_estabelecimento, num_ie_estabelecimento, cnpj_licenca) VALUES "
                   "('%1', '%1', 'Matriz A', '110042490114', '%2')")
                   .arg(TesteRegistros::kContribuinte, TesteRegistros::kLicenca);
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(Conexao(), sql); }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(Conexao(), sql); }
    // The year's accounts, one "number|reduced|degree|description|parent number|nature|tenant"
    // line each, by number.
    QStringList Contas(int Ano) {
        // The left join keeps accounts without a parent, and concat prints a null as nothing, so a
        // top account shows an empty parent field between two bars.
        const QString v = Valor(
            QStringLiteral("select string_agg(concat(c.des_num_conta_contabil, '|', "
                           "c.des_num_reduzido, '|', c.cod_grau, '|', c.des_conta_contabil, '|', "
                           "p.des_num_conta_contabil, '|', c.cod_nat_cc, '|', c.cnpj_licenca), "
                           "E'\\n' order by c.des_num_conta_contabil) from tab_conta_contabil c "
                           "left join tab_conta_contabil p on p.cod_conta_contabil = "
                           "c.cod_conta_contabil_pai where c.cod_exercicio_contabil = %1")
                .arg(Ano));
        // string_agg over no rows gives null, which arrives here as "<nulo>"; without this check a
        // year with no accounts would return one false line.
        return v == QLatin1String("<nulo>") ? QStringList()
                                            : v.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    PastaTemporaria tmp_;
};

}  // namespace TesteArquivoPlano
