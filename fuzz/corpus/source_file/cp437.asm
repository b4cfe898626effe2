ä„” umlauts
