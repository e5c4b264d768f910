#include "U_LayOutNFEJ.h"

void TLayOutNFEJ::DefinirCampos() {
    TLayOutNfeBase::DefinirCampos();
    static constexpr TCampoNfe Campos[] = {
        {1, "ID_REGJ", "Identificador do Registro REGJ Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {2, "ID_REGH", "Identificador do Registro REGH Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {3, "ID_REGA", "Identificador do Registro REGA Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {4, "ID_REGI", "Identificador do Registro REGI Chave Estrangeira", tclInteger, 0, 0, "0",
         true},
        {5, "FLG_TIPO_OPERACAO", "(tpOp)-Tipo da operação", tclInteger, 1, 0, "", false},
        {6, "DES_CHASSI", "(chassi)-Chassi do veículo", tclString, 17, 0, "", false},
        {7, "COD_COR", "(cCor)-Cor", tclString, 4, 0, "", false},
        {8, "DES_COR", "(xCor)-Descrição da Cor", tclString, 40, 0, "", false},
        {9, "NUM_POTENCIA", "(pot)-Potência Motor (CV)", tclString, 4, 0, "", false},
        {10, "NUM_CILINDRADAS", "(cilin)-Cilindradas", tclString, 4, 0, "", false},
        {11, "NUM_PESO_LIQUIDO", "(pesoL)-Peso Líquido", tclString, 9, 0, "", false},
        {12, "NUM_PESO_BRUTO", "(pesoB)-Peso Bruto", tclString, 9, 0, "", false},
        {13, "NUM_SERIE", "(nSerie)-Serial (série)", tclString, 9, 0, "", false},
        {14, "FLG_TIPO_COMBUSTIVEL", "(tpComb)-Tipo de combustível", tclString, 2, 0, "", false},
        {16, "NUM_MOTOR", "(nMotor)-Número de Motor", tclString, 21, 0, "", false},
        {17, "NUM_CAPAC_MAXIMA_TRACAO", "(CMT)-Capacidade Máxima de Tração", tclString, 9, 0, "",
         false},
        {18, "NUM_DIST_ENTRE_EIXO", "(dist)-Distância entre eixos", tclString, 4, 0, "", false},
        {19, "NUM_ANO_MODELO", "(anoMod)-Ano Modelo de Fabricação", tclString, 4, 0, "", false},
        {20, "NUM_ANO_FABRICACAO", "(anoFab)-Ano de Fabricação", tclString, 4, 0, "", false},
        {21, "FLG_TIPO_PINTURA", "(tpPint)-Tipo de Pintura", tclString, 1, 0, "", false},
        {22, "FLG_TIPO_VEICULOS", "(tpVeic)-Tipo de Veículo", tclString, 2, 0, "", false},
        {23, "FLG_ESPECIE_VEICULO", "(espVeic)-Espécie de Veículo", tclInteger, 1, 0, "", false},
        {24, "NUM_CONDICAO_VIN", "(VIN)-Condição do VIN", tclString, 1, 0, "", false},
        {25, "NUM_CONDICAO_VEICULO", "(condVeic)-Condição do Veículo", tclInteger, 1, 0, "", false},
        {26, "COD_MODELO", "(cMod)-Código Marca Modelo", tclString, 6, 0, "", false},
        {27, "COD_COR_DENATRAN", "(cCorDENATRAN)-Código da Cor", tclString, 2, 0, "", false},
        {28, "NUM_CAPAC_MAXIMA_LOTACAO", "(lota)-Capacidade máxima de lotação", tclString, 3, 0, "",
         false},
        {29, "FLG_TIPO_RESTRICAO", "(tpRest)-Restrição", tclInteger, 1, 0, "", false},
    };
    AdicionarCampos(Campos);
}
