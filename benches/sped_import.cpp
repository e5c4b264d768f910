// Cost of reading an EFD ICMS/IPI file back into the registers against storing the same
// documents and items through their business classes in a plain loop.
//
// A generated file of one taxpayer (one supplier, one unit, five products) holds N entry
// invoices issued by the supplier (C100), each with five items (C170). The import reads the
// whole file and stores it pass by pass, one insert committed at a time, as the import window
// runs it. The yardstick inserts the same invoices and items with TDoctoFiscal and
// TDoctoFiscalItem in a plain loop (Incluir, integration mode, one commit per insert, as the
// import stores them), the registers already in place. Before each side the taxpayer's
// documents are removed; both run once, in the same session of the bench's own server, and
// the times and their ratio are printed.
//
// Runs on a private cluster of its own in the temporary folder.
//
//   sped_import [invoices]   (default 2,000 invoices with 10,000 items; 20000 for the full
//                             figure; exit code 1 when the ratio passes 2x)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "BancoBench.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidorDBO.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalItem.h"
#include "U_DocumentosFiscais.h"
#include "U_Field.h"
#include "U_ImportarDadosSPEDIcms.h"

namespace {

constexpr int kNotasPadrao = 2000;
constexpr int kItensPorNota = 5;
const QString kContribuinte = QStringLiteral("46321098000120");
const QString kFornecedor = QStringLiteral("44556677000186");

QString Chave(int numero) {
    const QString corpo =
        QStringLiteral("352403") + QString::number(numero).rightJustified(37, QLatin1Char('0'));
    return corpo + TDocumentosFiscais::Modulo11(corpo);
}

QString Valor(int centavos) {
    return QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

void GerarArquivo(const QString& caminho, int notas) {
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw EVorstalError(QStringLiteral("Não foi possível criar ") + caminho);
    const auto linha = [&f](const QString& l) { f.write(l.toLatin1() + "\r\n"); };
    linha(QStringLiteral("|0000|017|0|01032024|31032024|EMPRESA|%1||SP||3550308|||A|1|")
              .arg(kContribuinte));
    linha(QStringLiteral("|0150|F01|FORNECEDOR LTDA|1058|%1|||3550308||RUA A|10||CENTRO|")
              .arg(kFornecedor));
    linha(QStringLiteral("|0190|UN|UNIDADE|"));
    for (int p = 1; p <= kItensPorNota; ++p)
        linha(QStringLiteral("|0200|P%1|PRODUTO %1|||UN|00|01012100||01||18,00|").arg(p));
    for (int n = 1; n <= notas; ++n) {
        linha(QStringLiteral("|C100|0|1|F01|55|00|1|%1|%2|10032024|12032024|%3|0|0|0|%3|9|0|0|0|"
                             "%3|0|0|0|0|0|0|0|0|")
                  .arg(n)
                  .arg(Chave(n), Valor(kItensPorNota * 1000)));
        for (int i = 1; i <= kItensPorNota; ++i)
            linha(QStringLiteral("|C170|%1|P%1||1|UN|10,00|0|0|000|1102||10,00|18,00|1,80|0|0|0|"
                                 "0|||0|0|0|50|10,00|1,65|||0,17|50|10,00|7,60|||0,76||")
                      .arg(i));
    }
}

void LimparDocumentos(TConexaoServidor& c) {
    for (const char* t : {"tab_fdocto_fiscal_item", "tab_fdocto_fiscal"})
        c.ExecutarSQL(QStringLiteral("delete from %1 where cod_fcontribuinte = '%2'")
                          .arg(QLatin1String(t), kContribuinte));
    c.CommitTransaction();
    c.ExecutarSQL(QStringLiteral("vacuum analyze tab_fdocto_fiscal_item"));
    c.ExecutarSQL(QStringLiteral("vacuum analyze tab_fdocto_fiscal"));
}

// The yardstick: the same rows through the business classes, one insert committed at a time.
double GravarEmLaco(TConexaoServidor& c, int notas) {
    auto docto = TClasseNegocio::Novo<TDoctoFiscal>(&c);
    auto item = TClasseNegocio::Novo<TDoctoFiscalItem>(&c, nullptr);
    const auto preparar = [](TClasseNegocio& o) {
        o.SetFlgControlaTransacao(true);
        o.SetFlgIntegracao(true);
        o.Setcnpj_licenca(kContribuinte);
        o.SetarValorAtributo(QStringLiteral("cod_fcontribuinte"), kContribuinte);
        o.SetarValorAtributo(QStringLiteral("cod_fsistema"), QStringLiteral("TARQUELO01"));
        o.SetarValorAtributo(QStringLiteral("cod_festabelecimento"), kContribuinte);
        o.SetarValorAtributo(QStringLiteral("flg_docto_fiscal"), QStringLiteral("2"));
        o.SetarValorAtributo(QStringLiteral("cod_fparticipante"), kFornecedor);
        o.SetarValorAtributo(QStringLiteral("chv_escrita"), qint64(202403));
    };
    QElapsedTimer t;
    t.start();
    for (int n = 1; n <= notas; ++n) {
        // The key of an invoice is its line in the file, as the import keeps it.
        const qint64 chave = 4 + kItensPorNota + qint64(n - 1) * (kItensPorNota + 1);
        TClasseNegocio& d = *docto;
        preparar(d);
        const auto set = [&d](const char* nome, const QVariant& v) {
            d.SetarValorAtributo(QString::fromLatin1(nome), v);
        };
        set("flg_emitente", QStringLiteral("1"));
        set("cod_fdocto_fiscal", chave);
        set("cod_fmodelo", QStringLiteral("55"));
        set("cod_fsituacao", QStringLiteral("00"));
        set("num_serie", QStringLiteral("1"));
        set("num_docto_fiscal", qint64(n));
        set("chv_nfe", Chave(n));
        set("vlr_docto_fiscal", 50.0);
        set("flg_pagto", QStringLiteral("0"));
        set("vlr_merc_serv", 50.0);
        set("flg_frete", QStringLiteral("9"));
        set("vlr_base_calc_icms", 50.0);
        set("dta_docto_fiscal", QDate(2024, 3, 10));
        set("dta_ent_sai_exec_serv", QDate(2024, 3, 12));
        d.Incluir();
        for (int i = 1; i <= kItensPorNota; ++i) {
            TClasseNegocio& it = *item;
            preparar(it);
            const auto si = [&it](const char* nome, const QVariant& v) {
                it.SetarValorAtributo(QString::fromLatin1(nome), v);
            };
            si("cod_fdocto_fiscal", chave);
            si("cod_fdocto_fiscal_item", qint64(i));
            si("num_item_original", qint64(i));
            si("cod_fproduto", QStringLiteral("P%1").arg(i));
            si("qtd_item", 1.0);
            si("und_item", QStringLiteral("UN"));
            si("vlr_item", 10.0);
            si("flg_movto", QStringLiteral("0"));
            si("cod_fcst_icms", QStringLiteral("000"));
            si("cod_fcfop", qint64(1102));
            si("vlr_base_calc_icms", 10.0);
            si("alq_icms", 18.0);
            si("vlr_icms", 1.8);
            si("cod_fcst_pis", qint64(50));
            si("vlr_base_calc_pis", 10.0);
            si("alq_pis", 1.65);
            si("vlr_pis", 0.17);
            si("cod_fcst_cofins", qint64(50));
            si("vlr_base_calc_cofins", 10.0);
            si("alq_cofins", 7.6);
            si("vlr_cofins", 0.76);
            it.Incluir();
        }
    }
    return t.elapsed() / 1000.0;
}

double Importar(TConexaoServidor& c, const QString& arquivo) {
    TImportarDadosSPEDIcms imp(&c);
    QString ponto, perc;
    imp.PontoProcessamento = &ponto;
    imp.PercProcessamento = &perc;
    imp.SetNomeArquivo(arquivo);
    imp.Setcnpj_licenca(kContribuinte);
    imp.fcod_fcontribuinte = kContribuinte;
    imp.fVersao = QStringLiteral("017");
    QElapsedTimer t;
    t.start();
    imp.ImportarArquivo();
    return t.elapsed() / 1000.0;
}

int Contar(TConexaoServidor& c, const char* tabela) {
    TClientDataSet ds;
    c.AbrirSQL(QStringLiteral("select count(*) from %1 where cod_fcontribuinte = '%2'")
                   .arg(QLatin1String(tabela), kContribuinte),
               ds);
    return int(ds.Fields(0)->AsInteger());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        const int notas = argc > 1 ? std::max(1, atoi(argv[1])) : kNotasPadrao;
        TBancoBench banco;
        TConexaoServidorDBO c;
        banco.Conectar(c);
        c.ExecutarSQL(QStringLiteral("insert into tab_fcontribuinte (cod_fcontribuinte, "
                                     "nom_contribuinte, cnpj_licenca) values ('%1', 'Bench', "
                                     "'%1')")
                          .arg(kContribuinte));
        c.ExecutarSQL(QStringLiteral("insert into tab_festabelecimento (cod_fcontribuinte, "
                                     "cod_festabelecimento, cnpj_licenca) values ('%1', '%1', "
                                     "'%1')")
                          .arg(kContribuinte));
        c.CommitTransaction();
        QTemporaryDir pasta;
        const QString arquivo = pasta.path() + QStringLiteral("/sped.txt");
        GerarArquivo(arquivo, notas);

        // A first import puts the registers in place and warms the server up; then both sides
        // store the documents again from empty tables.
        Importar(c, arquivo);
        if (Contar(c, "tab_fdocto_fiscal") != notas ||
            Contar(c, "tab_fdocto_fiscal_item") != notas * kItensPorNota) {
            std::fprintf(stderr, "a importação não gravou todas as notas e itens\n");
            return 2;
        }
        LimparDocumentos(c);
        const double laco = GravarEmLaco(c, notas);
        LimparDocumentos(c);
        const double importacao = Importar(c, arquivo);
        if (Contar(c, "tab_fdocto_fiscal_item") != notas * kItensPorNota) {
            std::fprintf(stderr, "a importação não gravou todos os itens\n");
            return 2;
        }
        const double razao = importacao / std::max(laco, 0.001);
        std::printf("sped_import: %d notas, %d itens\n", notas, notas * kItensPorNota);
        std::printf("  Incluir em laço:   %8.2f s\n", laco);
        std::printf("  importação SPED:   %8.2f s\n", importacao);
        std::printf("  razão:             %8.2fx (limite 2x)\n", razao);
        return razao <= 2.0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sped_import: %s\n", e.what());
        return 2;
    }
}
