#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

#include "U_ExpressaoRelatorio.h"
#include "U_Relatorio.h"
#include "U_TiposBasicos.h"

class TMedidorTexto;
class TField;

// Lays a template out into prepared pages: the report title on the first page, the page header
// and the column header at the top of every page, each data band once per row of its dataset,
// the summary after the last one and the page footer at the bottom of every page. A band that
// does not fit above the footer goes to a new page.
class TDiagramacaoRelatorio {
  public:
    TDiagramacaoRelatorio(const TModeloRelatorio& modelo,
                          const std::vector<TDataSetRelatorio>& dataSets,
                          const TOnGetValue& onGetValue);
    ~TDiagramacaoRelatorio();

    // The print-time hooks of the named objects (either may be empty).
    void DefinirEventosImpressao(const TOnImprimirBanda& antes, const TOnImprimirBanda& depois);

    TRelatorioPreparado Executar();

  private:
    struct TTrecho {
        TTrechoTexto::TTipo Tipo = TTrechoTexto::Literal;
        QString Texto;
        QString Formato;
        int DataSet = -1;
        int Coluna = -1;
        const TField* Campo = nullptr;
        TVariavelSistema VarSistema = TVariavelSistema::Nenhuma;
        int Soma = -1;  // SOMA(...): index in somas_
    };
    // A sum of a field over the rows its data bands printed: in the whole report and in the
    // current group.
    struct TSoma {
        int DataSet = -1;
        int Coluna = -1;
        bool DoGrupo = false;                 // written in a group footer: prints the group's sum
        const TBandaModelo* Banda = nullptr;  // the band it is written in
        Currency Total;
        Currency Grupo;
    };
    struct TObjeto {
        const TObjetoModelo* Modelo = nullptr;
        std::vector<TTrecho> Trechos;
        bool Constante = true;
        QString TextoConstante;
        QString LinhasConstantes;  // the constant text broken into lines (null: not broken)
        double AlturaConstante = 0;
        int Fonte = -1;
        int Imagem = -1;
        int Nomeado = -1;  // named objects: index in the band's TBandaImpressa
    };
    struct TBanda {
        const TBandaModelo* Modelo = nullptr;
        std::vector<TObjeto> Objetos;
        int DataSet = -1;
        int Condicao = -1;  // group bands: the column of the group's field
        int Mestre = -1;    // detail bands: the master's dataset
        std::vector<int> ColunasDetalhe;
        std::vector<int> ColunasMestre;
        TBandaImpressa Impressa;  // named objects, for the print-time hooks
    };

    void Compilar();
    // Prints one data band over its dataset, with the group bands of that dataset.
    // Rows: the view rows to print (all of them when null).
    void ImprimirDados(TBanda& banda, const std::vector<int>* Linhas = nullptr);
    // The detail bands of the master band's dataset, for its current row.
    void ImprimirDetalhes(const TBanda& mestre);
    void Somar(int dataSet, int linha);
    TBanda CompilarBanda(const TBandaModelo& banda);
    TTrecho CompilarTrecho(const TTrechoTexto& t, const TObjetoModelo& objeto);
    int IndiceDataSet(const QString& nome) const;

    QString Avaliar(const TObjeto& objeto);
    // An object's visibility variable: answered with something other than 0 or empty.
    bool VariavelVerdadeira(const QString& nome) const;
    // Evaluates the band's objects into itens_ and returns the band's height; below 0 when a
    // hook hid the band.
    double AvaliarBanda(TBanda& banda);
    // Breaks a text into the lines of its width; returns the height of those lines.
    double Quebrar(const QString& texto, int fonte, double largura, QString& linhas);

    void NovaPagina();
    void FecharPagina();
    // Prints a band at the current position, opening a new page first when it does not fit.
    // False when a hook hid the band.
    bool Imprimir(TBanda* banda, bool podeQuebrar = true);
    void Colocar(const TBanda& banda, double altura, double topo);

    const TModeloRelatorio& modelo_;
    const std::vector<TDataSetRelatorio>& dataSets_;
    const TOnGetValue& onGetValue_;
    TOnImprimirBanda antes_;
    TOnImprimirBanda depois_;
    std::vector<TSoma> somas_;
    TTipoBanda compilando_ = TTipoBanda::Dados;
    const TBandaModelo* compilandoBanda_ = nullptr;
    std::unique_ptr<TMedidorTexto> medidor_;

    TRelatorioPreparado preparado_;
    std::vector<TBanda> bandas_;
    TBanda* titulo_ = nullptr;
    TBanda* cabecalhoPagina_ = nullptr;
    TBanda* cabecalhoColunas_ = nullptr;
    TBanda* rodape_ = nullptr;

    std::vector<int> linhaAtual_;    // per dataset: the row its references read
    qint64 linhaNumero_ = 0;         // LINHA#: the row's number in its data band
    qint64 deslocamentoPagina_ = 0;  // PAGINA# of the first page, less 1
    QDateTime agora_;
    std::vector<TItemRelatorio> itensBanda_;  // the band being evaluated, relative to the band

    double y_ = 0;
    double limite_ = 0;       // where the page footer begins
    double inicioCorpo_ = 0;  // under the headers of the current page
    bool paginaAberta_ = false;
};
