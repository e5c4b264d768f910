// Cost of opening a stored fiscal document of 2,000 goods items for alteration in its register
// window (the record read, its six child lists read into their frames, the editors set by the
// kind), against opening the same six child-list queries with AbrirSQL alone, in the same run:
// median of several rounds after a warm-up, with the spread of the rounds' ratios. Only the
// opening is timed: going back to the list between rounds is not. Runs on a
// private cluster of its own in the temporary folder, headless.
//
//   docto_fiscal_janela [N]   (default 2000 items; exit code 1 when the window takes over 2x)
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <cstdio>

#include "BancoBench.h"
#include "U_Aplicacao.h"
#include "U_ArquivoIni.h"
#include "U_BancoPrivado.h"
#include "U_CadDoctoFiscal.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_MensagemRoteirizada.h"
#include "U_VorstalException.h"

namespace {

const QString kContribuinteBench = QStringLiteral("11222333000181");
const QString kEstabBench = QStringLiteral("11222333000262");
// Rounds of each comparison, after the warm-up.
constexpr int kRodadas = 9;

void PopularBench(TConexaoServidor& c) {
    c.ExecutarSQL(QStringLiteral(
        "insert into tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) values "
        "('11222333000181', 'Contribuinte', '11222333000181');"
        "insert into tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
        "nom_estabelecimento, cod_fmunicipio, cnpj_licenca) values ('11222333000181', "
        "'11222333000262', 'Filial', 3550308, '11222333000181');"
        "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, nom_participante, "
        "cod_fmunicipio, cnpj_licenca) values ('11222333000181', 'P01', 'Fornecedor', 4106902, "
        "'11222333000181');"
        "insert into tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, cnpj_licenca) "
        "values ('11222333000181', 'UN', 'Unidade', '11222333000181');"
        "insert into tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, und_produto, "
        "cod_ftipo_ativ_item, cod_fncm, cod_ftipi, alq_icms, cnpj_licenca) values "
        "('11222333000181', 'PRD1', 'Parafuso', 'UN', 0, '77000000', 0, 18, "
        "'11222333000181')"));
    c.CommitTransaction();
}

// The stored entry document with `Itens` goods items; its number.
qint64 DocumentoBench(TConexaoServidor& c, int Itens) {
    auto d = TClasseNegocio::Novo<TDoctoFiscal>(&c);
    d->Setcnpj_licenca(kContribuinteBench);
    d->cod_fcontribuinte = kContribuinteBench;
    d->cod_festabelecimento = kEstabBench;
    d->Setflg_docto_fiscal(QStringLiteral("2"));
    d->cod_fparticipante = QStringLiteral("P01");
    d->cod_fsistema = QStringLiteral("LEDRAVON01");
    d->cod_fdocto_fiscal = d->PegarProximoSequencial();
    d->flg_emitente = QStringLiteral("1");
    d->cod_fmodelo = QStringLiteral("01");
    d->cod_fsituacao = QStringLiteral("00");
    d->num_serie = QStringLiteral("1");
    d->num_docto_fiscal = 1000;
    d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 3, 15));
    d->dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 3, 15));
    d->cod_fmunicipio_est = 3550308;
    d->cod_fmunicipio_part = 4106902;
    d->flg_pagto = QStringLiteral("0");
    TListaFilhos* lista = d->ListaDoctoFiscalItem();
    lista->LimparFilho();
    TClientDataSet* ds = lista->DataSetControle();
    for (int i = 1; i <= Itens; ++i) {
        lista->IncluirFilho();
        const QList<std::pair<const char*, QVariant>> valores = {
            {"COD_FDOCTO_FISCAL_ITEM", i},
            {"COD_FPRODUTO", QStringLiteral("PRD1")},
            {"COD_FTIPO_ATIV_ITEM", 0},
            {"QTD_ITEM", 1.0},
            {"UND_ITEM", QStringLiteral("UN")},
            {"VLR_ITEM", 10.0},
            {"COD_FCST_ICMS", QStringLiteral("000")},
            {"COD_FCFOP", 1102},
            {"COD_FCST_PIS", 50},
            {"COD_FCST_COFINS", 50},
            {"COD_FNCM", QStringLiteral("77000000")},
            {"COD_FTIPI", 0},
            {"COD_FPLANO_CONTAS", 0}};
        for (const auto& [campo, valor] : valores)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    d->vlr_merc_serv = 10.0 * Itens;
    d->vlr_docto_fiscal = 10.0 * Itens;
    d->Incluir();
    return d->cod_fdocto_fiscal;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString pasta = QDir::tempPath() + QStringLiteral("/ledravon-bench-docto-") +
                          QString::number(qint64(::getpid()));
    QDir().mkpath(pasta + QStringLiteral("/app"));
    qputenv("LEDRAVON_APP_DIR", (pasta + QStringLiteral("/app")).toLocal8Bit());
    QApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    int rc = 0;
    BancoPrivado::TConfig config;
    try {
        config.PastaCluster = pasta + QStringLiteral("/cluster");
        config.Banco = QStringLiteral("bench");
        config.Papel = BancoPrivado::PapelPadrao();
        config.PastaMigracoes = BancoPrivado::PastaMigracoesPadrao(
            QFileInfo(QCoreApplication::applicationFilePath()).absolutePath() + QLatin1Char('/'));
        config.ParaTestes = true;
        BancoPrivado::Preparar(config);
        {
            TArquivoIni ini;
            ini.SetCaminhoArquivo(Aplicacao::Pasta());
            ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
            ini.LerArquivoIni();
            TParamBD p = ini.ParamBD();
            p.TipoConector = QStringLiteral("tcbdDOA");
            p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
            p.IPBanco = config.PastaCluster + QStringLiteral("/socket");
            p.NomeBanco = config.Banco;
            p.Usuario = config.Papel;
            ini.SetParamBD(p);
            TParamOpcoes o = ini.ParamOpcoes();
            o.NumMaximoRegCad = QStringLiteral("0");
            ini.SetParamOpcoes(o);
            ini.GravarArquivoIni();
        }
        {
            TDM_Dados dm;
            if (!dm.ConexaoOk)
                throw EVorstalError(QStringLiteral("Sem conexão com o banco do bench."));
            dm.DadosLogin.chave_licenca = kContribuinteBench;
            dm.DadosLogin.cod_contribuinte = kContribuinteBench;
            dm.DadosLogin.cod_usuario = QStringLiteral("1");
            TMensagemRoteirizada mensagens(trmOk);
            TConexaoServidor* c = dm.ConexaoServidor();
            PopularBench(*c);
            const qint64 codigo = DocumentoBench(*c, n);

            // The six list statements of the stored document, as its lists send them.
            QStringList consultas;
            {
                auto d = TClasseNegocio::Novo<TDoctoFiscal>(c);
                d->Setcnpj_licenca(kContribuinteBench);
                d->cod_fcontribuinte = kContribuinteBench;
                d->cod_festabelecimento = kEstabBench;
                d->Setflg_docto_fiscal(QStringLiteral("2"));
                d->cod_fparticipante = QStringLiteral("P01");
                d->cod_fsistema = QStringLiteral("LEDRAVON01");
                d->cod_fdocto_fiscal = codigo;
                d->chv_escrita = 202403;
                for (TListaFilhos* l : {d->ListaDoctoFiscalItem(), d->ListaDoctoFiscalItemServico(),
                                        d->ListaDoctoImportacao(), d->ListaProcessoReferenciado(),
                                        d->ListaInformacaoComplementar(), d->ListaAjustesICMS()})
                    consultas << l->ObjetoFilho()->SQLListarFilhos();
            }

            TF_CadDoctoFiscal* f = TF_CadDoctoFiscal::CreateIncAuto(nullptr, QStringLiteral("2"));
            f->resize(1200, 900);
            f->show();
            QCoreApplication::processEvents();
            f->CB_PeriodoAuto()->setChecked(false);
            f->CarregarListaRegistros();
            qint64 linhas = 0;
            const auto seisConsultas = [&] {
                linhas = 0;
                for (const QString& sql : consultas) {
                    TClientDataSet ds;
                    c->AbrirSQL(sql, ds);
                    linhas += ds.RecordCount();
                }
            };
            const auto conferir = [&] {
                if (f->TipoOperacao() != toAlteracao ||
                    f->Documento()->ListaDoctoFiscalItem()->DataSetControle()->RecordCount() != n)
                    throw EVorstalError(QStringLiteral("O documento não abriu inteiro."));
            };
            // 1. The opening for alteration and only it: the record read, the screen set for
            // alteration and shown, the six lists read into their frames, the editors set by
            // the kind. Untimed before each round: the check of the last opening, the way back
            // to the list (a reload of the list) and the document's row found in it.
            const auto preparar = [&] {
                if (f->TipoOperacao() != toBrowser) {
                    conferir();
                    f->BB_FecharClick();
                    QCoreApplication::processEvents();
                }
                if (!f->CDS_Dados()->Locate(QStringLiteral("COD_FDOCTO_FISCAL"), codigo))
                    throw EVorstalError(QStringLiteral("O documento não está na lista."));
            };
            const Bench::TComparacao abertura = Bench::Comparar(
                kRodadas, seisConsultas,
                [&] {
                    f->BB_AlterarClick();
                    QCoreApplication::processEvents();
                },
                preparar);
            conferir();
            f->BB_FecharClick();
            // 2. The six lists read again into their frames, on the document in alteration.
            if (!f->CDS_Dados()->Locate(QStringLiteral("COD_FDOCTO_FISCAL"), codigo))
                throw EVorstalError(QStringLiteral("O documento não está na lista."));
            f->BB_AlterarClick();
            const Bench::TComparacao quadros = Bench::Comparar(kRodadas, seisConsultas, [&] {
                f->ParametrizarListaObjetosFilhos();
                QCoreApplication::processEvents();
                conferir();
            });
            f->BB_FecharClick();
            delete f;
            std::printf("six list queries read %lld rows\n", linhas);
            const QByteArray oque = QByteArray::number(n) + " goods items opened for alteration";
            const bool aberturaOk =
                Bench::Relatar(oque.constData(), "six AbrirSQL", "document window", abertura, 2.0);
            const QByteArray oque2 = QByteArray::number(n) + " goods items, six lists into frames";
            const bool quadrosOk =
                Bench::Relatar(oque2.constData(), "six AbrirSQL", "frames", quadros, 2.0);
            rc = aberturaOk && quadrosOk ? 0 : 1;
        }
    } catch (const EVorstalException& e) {
        std::fprintf(stderr, "%s | %s\n", e.Message.toUtf8().constData(),
                     e.Message2.toUtf8().constData());
        rc = 2;
    }
    BancoPrivado::Remover(config.PastaCluster);
    QDir(pasta).removeRecursively();
    return rc;
}
