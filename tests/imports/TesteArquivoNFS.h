/*
 * Generates NFS-e files in three layout versions and prepares the database rows their import
 * relies on. A test fills TNFS values, Arquivo turns them into a header, one Detalhe line each and
 * a trailer, and Gravar encodes the result to disk. Preparar and Limpar work on the connection
 * they are given and commit as they go, so nothing is left to the caller's transaction. The two
 * sides meet in Contribuinte, Filial and the service codes, which have to agree between the file
 * and the stored rows.
 */
#pragma once

// NFS-e export files written from the positions of the detail line of each version (header
// "1", detail lines "2", trailer "9"), and the taxpayer that imports them: its head office and
// one branch, mirrors created, its rows removed before and after.

#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>

#include "BancoEsquemaTeste.h"
#include "U_ConexaoServidor.h"
#include "U_DocumentosFiscais.h"
#include "U_EspelhamentoLog.h"
#include "U_EspelhamentoLogLedravon.h"

namespace TesteArquivoNFS {

// A valid CNPJ from its first twelve digits.
inline QString Cnpj(const QString& Base) {
    // Base must be the twelve digits without the check digits; they are computed, so the numbers
    // below need no hand-made ending.
    return Base + TDocumentosFiscais::DigitosCNPJ(Base);
}

inline QString Contribuinte() {
    return Cnpj(QStringLiteral("463210980001"));
}
inline QString Filial() {
    return Cnpj(QStringLiteral("463210980002"));
}
// A branch number the taxpayer never registered.
inline QString FilialDesconhecida() {
    // Shares the first eight digits with the head office and the branch, but Preparar stores no
    // establishment for it.
    return Cnpj(QStringLiteral("463210980009"));
}
inline QString Terceiro(int i) {
    // Each i gives another eight-digit root: 5 becomes 71000005, followed by 0001 and the check
    // digits. From 0 to 28999999 the root keeps eight digits and stays apart from the taxpayer's
    // 46321098.
    return Cnpj(QStringLiteral("%1").arg(71000000 + i, 8, 10, QLatin1Char('0')) +
                QStringLiteral("0001"));
}

// One NFS-e of a file.
struct TNFS {
    int Numero = 1;
    QString Emissao = QStringLiteral("20230115143022");
    QString Prestador;
    QString Tomador;
    QString IndicadorTomador = QStringLiteral("2");
    QString CidadePrestador = QStringLiteral("São Paulo");
    QString CidadeTomador = QStringLiteral("São Paulo");
    // Valor, Aliquota and Iss are independent texts that agree by default: 5% of 1000.00 is 50.00,
    // written as 5000 cents. A test that changes one has to change the others itself if they are
    // to match.
    QString Valor = QStringLiteral("000000000100000");  // 1000.00
    // One of the three services Preparar registers as products.
    QString Servico = QStringLiteral("02800");
    QString Aliquota = QStringLiteral("0500");
    QString Iss = QStringLiteral("000000000005000");
    // Empty for a valid note; otherwise an eight-character date, which also switches the status
    // letter in Detalhe.
    QString Cancelamento;
    QString Descricao = QStringLiteral("SERVICOS PRESTADOS");
};

// Writes Texto at Inicio (counted from 1) over Tamanho characters, padded with blanks.
inline void Por(QString& Linha, int Inicio, int Tamanho, const QString& Texto) {
    // Cutting and padding to exactly Tamanho keeps the line length, so no later field shifts: "R"
    // over 3 becomes "R" and two blanks. Numbers must come zero-filled, because the padding goes
    // on the right.
    Linha.replace(Inicio - 1, Tamanho,
                  Texto.left(Tamanho).leftJustified(Tamanho, QLatin1Char(' ')));
}

// The detail line of the version (1, 2 or 3).
inline QString Detalhe(const TNFS& n, int Versao = 2) {
    // Each length is the description's start plus its 120 characters, less one: 886 gives 1005,
    // 924 gives 1043 and 1037 gives 1156. Any version other than 1 or 2 is laid out as 3.
    const int tamanho = Versao == 1 ? 1005 : (Versao == 2 ? 1043 : 1156);
    QString l(tamanho, QLatin1Char(' '));
    Por(l, 1, 1, QStringLiteral("2"));
    Por(l, 2, 8, QStringLiteral("%1").arg(n.Numero, 8, 10, QLatin1Char('0')));
    Por(l, 10, 14, n.Emissao);
    Por(l, 24, 8, QStringLiteral("ABCD1234"));
    Por(l, 70, 1, QStringLiteral("2"));
    Por(l, 71, 14, n.Prestador);
    Por(l, 85, 75, QStringLiteral("PRESTADOR ") + n.Prestador);
    Por(l, 160, 3, QStringLiteral("R"));
    Por(l, 163, 50, QStringLiteral("DAS FLORES"));
    Por(l, 213, 10, QStringLiteral("100"));
    Por(l, 253, 30, QStringLiteral("CENTRO"));
    Por(l, 283, 50, n.CidadePrestador);
    Por(l, 333, 2, QStringLiteral("SP"));
    Por(l, 335, 8, QStringLiteral("01001000"));
    Por(l, 418, 1, QStringLiteral("0"));
    // The status follows from the cancellation date alone, T without one and C with one, so the
    // two cannot disagree; without a date the eight positions after it stay blank.
    Por(l, 419, 1, n.Cancelamento.isEmpty() ? QStringLiteral("T") : QStringLiteral("C"));
    Por(l, 420, 8, n.Cancelamento);
    Por(l, 448, 15, n.Valor);
    Por(l, 463, 15, QStringLiteral("000000000000000"));
    Por(l, 478, 5, n.Servico);
    Por(l, 483, 4, n.Aliquota);
    Por(l, 487, 15, n.Iss);
    Por(l, 502, 15, QStringLiteral("000000000000000"));
    Por(l, 517, 1, QStringLiteral("N"));
    Por(l, 518, 1, n.IndicadorTomador);
    Por(l, 519, 14, n.Tomador);
    Por(l, 553, 75, QStringLiteral("TOMADOR ") + n.Tomador);
    Por(l, 628, 3, QStringLiteral("AV"));
    Por(l, 631, 50, QStringLiteral("PAULISTA"));
    Por(l, 681, 10, QStringLiteral("2000"));
    Por(l, 721, 30, QStringLiteral("BELA VISTA"));
    Por(l, 751, 50, n.CidadeTomador);
    Por(l, 801, 2, QStringLiteral("SP"));
    Por(l, 803, 8, QStringLiteral("01310000"));
    const int descricao = Versao == 1 ? 886 : (Versao == 2 ? 924 : 1037);
    // In version 1 the description already covers 886 to 1005, so these two amounts would fall
    // inside it. In version 2 they end at 923, right before the description; in version 3 the
    // positions 924 to 1036 stay blank.
    if (Versao >= 2) {
        Por(l, 894, 15, QStringLiteral("000000000001111"));
        Por(l, 909, 15, QStringLiteral("000000000002222"));
    }
    Por(l, descricao, 120, n.Descricao);
    return l;
}

inline QStringList Arquivo(const QList<TNFS>& Notas, int Versao = 2) {
    // The version is filled to three digits, so 2 gives "1002 20230101". It must be the one passed
    // to Detalhe, as the line length depends on it.
    QStringList linhas{QStringLiteral("1%1 20230101").arg(Versao, 3, 10, QLatin1Char('0'))};
    for (const TNFS& n : Notas)
        linhas << Detalhe(n, Versao);
    // Counts the detail lines only, without header and trailer: two notes give "90000002", an
    // empty list "90000000".
    linhas << QStringLiteral("9%1").arg(Notas.size(), 7, 10, QLatin1Char('0'));
    return linhas;
}

// Windows-1252, lines ended by CR LF.
inline bool Gravar(const QString& Caminho, const QStringList& Linhas) {
    QFile f(Caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // One byte per character keeps the positions: the "ã" of São Paulo would take two bytes in
    // UTF-8 and shift every field after the city.
    QStringEncoder cp("windows-1252");
    for (const QString& l : Linhas)
        f.write(QByteArray(cp.encode(l)) + "\r\n");
    return true;
}

inline const char* const* TabelasNFS() {
    // Limpar deletes in this order, items before their documents and products before units. The
    // null pointer ends its loop, so new tables go before it.
    static const char* const kTabelas[] = {"tab_fproduto_servico", "tab_fdocto_fiscal_item",
                                           "tab_fdocto_fiscal",    "tab_fparticipante",
                                           "tab_fproduto",         "tab_funidade",
                                           "tab_festabelecimento", nullptr};
    return kTabelas;
}

inline void Limpar(TConexaoServidor& c) {
    for (const char* const* t = TabelasNFS(); *t != nullptr; ++t) {
        const QString nome = QString::fromLatin1(*t);
        QStringList tabelas{nome};
        if (nome != QLatin1String("tab_fproduto_servico"))  // a table without a log mirror
            tabelas.prepend(TEspelhamentoLog::NomeTabelaLog(nome));
        for (const QString& tabela : tabelas) {
            try {
                // Also removes rows that carry no taxpayer code but were stored under its licence.
                c.ExecutarSQL(
                    QStringLiteral("DELETE FROM %1 WHERE cod_fcontribuinte = '%2' OR "
                                   "(coalesce(cod_fcontribuinte, '') = '' AND cnpj_licenca = "
                                   "'%2')")
                        .arg(tabela, Contribuinte()));
                c.CommitTransaction();
            } catch (const std::exception&) {
                // PostgreSQL refuses further statements in a failed transaction until it is rolled
                // back. With one transaction per table, a failed delete costs only that table.
                c.RollBackTransaction();
            }
        }
    }
}

// The taxpayer (the tenant too), its head office and its branch, and the services it registered
// as products (activity 9).
inline void Preparar(TConexaoServidor& c) {
    const QString k = Contribuinte();
    // The mirrors come first because Limpar deletes from them, and they are committed because a
    // rollback inside Limpar would otherwise undo their creation.
    TEspelhamentoLogLedravon(&c, k).CriarLogTodas();
    c.CommitTransaction();
    Limpar(c);
    // Limpar leaves this row in place, so a second run finds it and must not fail on the
    // duplicate.
    BancoEsquemaTeste::Executar(
        c, QStringLiteral("INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                          "cnpj_licenca) VALUES ('%1', 'CONTRIBUINTE NFS', '%1') ON CONFLICT DO "
                          "NOTHING")
               .arg(k));
    // The head office uses the taxpayer's own CNPJ as its establishment code.
    BancoEsquemaTeste::Executar(
        c, QStringLiteral("INSERT INTO tab_festabelecimento (cod_fcontribuinte, "
                          "cod_festabelecimento, nom_estabelecimento, cod_fmunicipio, "
                          "cnpj_licenca) VALUES ('%1', '%1', 'MATRIZ', 3550308, '%1'), "
                          "('%1', '%2', 'FILIAL', 3550308, '%1')")
               .arg(k, Filial()));
    BancoEsquemaTeste::Executar(
        c, QStringLiteral("INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, "
                          "des_unidade) VALUES ('%1', 'UN', 'UNIDADE')")
               .arg(k));
    // The unnest yields one product per service code, each in the unit UN inserted just before.
    BancoEsquemaTeste::Executar(
        c, QStringLiteral("INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, "
                          "cod_ftipo_ativ_item, des_produto, und_produto, cod_fsistema, "
                          "cnpj_licenca) SELECT '%1', s, 9, 'SERVICO ' || s, 'UN', 'LEDRAVON01', "
                          "'%1' FROM unnest(ARRAY['02800', '01234', '07498']) AS s")
               .arg(k));
}

}  // namespace TesteArquivoNFS
